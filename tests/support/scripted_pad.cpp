/*
 * Builds a fixed pseudo-random pad script so every run sees the same input, and records the input
 * bits after each frame's update.
 */
#include "support/scripted_pad.h"

#include "kit/kit.h"

namespace test_support {

void ScriptFiveButtonPad(kit::test::RecordingBackend& backend, int frames) {
  backend.SetPadFrom(0, kit::kPadZ);
  backend.SetPadFrom(1, kit::kPadZ | kit::kPadDown | kit::kPadRight);
  uint32_t x = 12345;
  int flip = 2;
  while (flip <= frames) {
    // The same linear congruential step runs each time. Its bits pick the four direction bits and
    // a gap of 1 to 9 frames before the next change.
    x = x * 1103515245u + 12345u;
    const int directions = static_cast<int>((x >> 16) & 0xF);
    backend.SetPadFrom(flip, kit::kPadZ | directions);
    flip += 1 + static_cast<int>((x >> 24) % 9);
  }
}

std::vector<FrameBits> RunFrames(Vamt::Input& input, int frames) {
  std::vector<FrameBits> out;
  out.reserve(frames);
  for (int f = 0; f < frames; ++f) {
    kit::FlipScreen();
    input.Update();
    out.push_back({input.state, input.prevState});
  }
  return out;
}

}  // namespace test_support
