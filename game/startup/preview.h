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
  // when the kit cannot start, kFatalErrorExitCode (fatal_error.h) when the
  // data is missing or a property file is missing or malformed.
  Preview();

  // Hands over to the title and leaves.
  bool Update() override;
};

// The two halves of the start-up, in the order the constructor runs them
// (apart for the start-up benchmark, which times the second):
// the question, the window and the kit (may end the process) ...
void StartGamePlatform();
// ... then every store, the records, the property files, the play history,
// the embedded font and the four game fonts. A working folder with neither
// "data/" nor "data.dat" raises an error naming the folder.
void LoadGameData();
