/*
 * Traced input queries forwarded to the live back end. With no back end they report 0 (nothing
 * held) rather than -1.
 */
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/platform_state.h"

namespace kit {

using detail::Live;
using detail::Trace;

int GetPadState(int selector) {
  Trace("GetPadState", {selector});
  Backend* b = Live();
  return b ? b->GetPadState(selector) : 0;
}

int GetAnyInput() {
  Trace("GetAnyInput", {});
  Backend* b = Live();
  return b ? b->GetAnyInput() : 0;
}

int IsKeyDown(int keyCode) {
  Trace("IsKeyDown", {keyCode});
  Backend* b = Live();
  return b ? b->IsKeyDown(keyCode) : 0;
}

}  // namespace kit
