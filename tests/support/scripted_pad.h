// A scripted pad for input tests on the recording back end, and a runner
// that notes an input's bits frame by frame.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/input.h"
#include "kit/recording_backend.h"

namespace test_support {

struct FrameBits {
  int32_t state = 0;
  int32_t prevState = 0;
  bool operator==(const FrameBits&) const = default;
};

// Scripts `frames` frames of five-button input on the back end: Z (0x10) is
// held from construction to the end; the four directions change at varying
// intervals, often two or more in the same frame (the first frame already
// changes two).
void ScriptFiveButtonPad(kit::test::RecordingBackend& backend, int frames);

// For each frame: flip (the pad script moves on), then input.Update(); the
// bits seen after each update.
std::vector<FrameBits> RunFrames(Vamt::Input& input, int frames);

}  // namespace test_support
