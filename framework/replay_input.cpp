#include "framework/replay_input.h"

namespace Vamt {

ReplayInput::ReplayInput(int32_t padTypeValue, int32_t buttonCountValue)
    : Input(padTypeValue, buttonCountValue) {}

void ReplayInput::Poll() {
  // `frame` is the index of the current update. The first entry holds the
  // recording's initial bits.
  if (frame == 0 && !log.empty()) {
    state = prevState = log.front().value;
    log.pop_front();
  }
  prevState = state;
  while (!log.empty() && log.front().value == frame) {
    state ^= static_cast<int32_t>(1u << (log.front().button & 31u));
    log.pop_front();
  }
}

}  // namespace Vamt
