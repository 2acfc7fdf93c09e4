// The per-frame loop: one Update of the running scene per displayed frame,
// the F12 screenshot, the hand-over to the next scene, the flip and the
// window messages.
#pragma once

#include <memory>

#include "framework/vamt_scene.h"

class FrameLoop {
 public:
  explicit FrameLoop(std::unique_ptr<Vamt::VamtScene> first) : scene_(std::move(first)) {}

  // One iteration. false once a scene left without a successor: the loop is
  // over (that iteration neither flips nor handles messages). A closed
  // window ends the process through ShutdownAndExit.
  bool Frame();
  // Runs frames until the loop is over; the process exit code, 0.
  int Run();
  // The running scene; null once the loop is over.
  Vamt::VamtScene* Running() const { return scene_.get(); }

 private:
  std::unique_ptr<Vamt::VamtScene> scene_;
};

// Saves the whole screen as "ss/<local date and time>.png".
void SaveScreenshot();

// The forced end after a closed window: writes the play history, releases
// every image, sound and font, ends the kit and exits with code 0. The
// running scene is not deleted.
[[noreturn]] void ShutdownAndExit();

// The program: creates the start-up scene and runs the loop. The exit code.
int WinMain();
