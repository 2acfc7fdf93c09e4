/*
 * Reads the pad through the kit and, while recording, logs every flip of a logged button's bit.
 */
#include "framework/normal_input.h"

#include "kit/kit.h"

namespace Vamt {

NormalInput::NormalInput(int32_t padTypeValue, int32_t buttonCountValue, bool recordingValue)
    : Input(padTypeValue, buttonCountValue), recording(recordingValue) {}

void NormalInput::Poll() {
  prevState = state;
  state = kit::GetPadState(padType);
}

void NormalInput::Update() {
  Input::Update();
  if (!recording || state == prevState) return;
  // XOR keeps only the flipped bits: prevState 0b01 and state 0b10 give 0b11, which logs buttons 0
  // and 1.
  const uint32_t changed = static_cast<uint32_t>(state ^ prevState);
  for (int32_t i = 0; i < buttonCount && i < kButtons; ++i) {
    // The logged frame is the 0-based index of this update.
    if (changed & mask[i]) log.push_back({frame - 1, static_cast<uint8_t>(i)});
  }
}

}  // namespace Vamt
