#include "game/frontend/parting.h"

#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "kit/kit.h"

Parting::~Parting() {
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  kit::EndPlatform();
}

bool Parting::Update() {
  // A history that cannot be saved (a "save" folder that cannot be made, a
  // full disk) is logged by the writer and keeps the old file; the program
  // still ends normally.
  WritePlayHistory(GameContext::Instance());
  SetNext(nullptr);
  return false;
}
