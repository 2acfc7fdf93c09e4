// The first scene: its constructor does the whole start-up of the program
// (the full-screen question, the kit's set-up, every sound, image, property
// file, the play history with the launch count, the embedded font and the
// four game fonts); its first frame hands over to the title. It draws
// nothing that stays on the screen.
#pragma once

#include "framework/vamt_scene.h"

class Preview : public Vamt::VamtScene {
 public:
  // May end the process: exit code 1 when the question is cancelled, -1
  // when the kit cannot start, kFatalErrorExitCode (fatal_error.h) when a
  // property file is missing or malformed.
  Preview();

  // Hands over to the title and leaves.
  bool Update() override;
};
