#include "framework/font_control.h"

#include "kit/kit.h"

namespace Vamt {

// After the kit has ended (the game context goes at process exit) the kit
// ignores the call.
FontControl::~FontControl() {
  if (handle_ != -1) kit::DeleteFont(handle_);
}

}  // namespace Vamt
