#include "framework/input.h"

#include <algorithm>

#include "kit/kit.h"

namespace Vamt {

Input::Input(int32_t padTypeValue, int32_t buttonCountValue)
    : padType(padTypeValue), buttonCount(buttonCountValue) {
  for (int i = 0; i < kButtons; ++i) mask[i] = 1u << i;
  state = prevState = kit::GetPadState(padType);
}

void Input::Update() {
  // The first entry of every log: the bits read at construction. Only at
  // frame 0: a playback log that runs empty later must not get a second
  // "initial" entry, whose bits would be read as a frame number.
  if (log.empty() && frame == 0) log.push_back({prevState, 0});
  Poll();
  for (int i = 0; i < kButtons; ++i) {
    holdCount[i] = (static_cast<uint32_t>(state) & mask[i]) ? uint16_t(holdCount[i] + 1) : 0;
  }
  anyHold = state != 0 ? static_cast<int16_t>(anyHold + 1) : int16_t{0};
  history.Push(state);
  ++frame;
}

void Input::ResizeHistory() { history.Resize(kHistoryLength); }

namespace {

bool Matches(int32_t bits, int32_t m) {
  if (m >= 16) return (bits & m) == m;
  return (bits & 0xF) == m;
}

}  // namespace

int32_t Input::MatchCommand() const {
  for (size_t i = 0; i < commands.size(); ++i) {
    const InputCommand& c = commands[i];
    // Never beyond the history, whatever the window says.
    const size_t end = std::min(history.size(), static_cast<size_t>(std::max(c.window, 0)));
    size_t j = 0;
    bool matched = true;
    for (int32_t m : c.masks) {
      while (j < end && !Matches(history[j], m)) ++j;
      if (j == end) {
        matched = false;
        break;
      }
      ++j;
    }
    if (matched) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace Vamt
