#include <cstdlib>

#include "app/frame_loop.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "kit/kit.h"

void ShutdownAndExit() {
  // A closed window must not lose the session's play history: write it
  // before the kit ends (the normal end writes it in the exit scene).
  WritePlayHistory(GameContext::Instance());
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  kit::DeleteAllFonts();
  kit::EndPlatform();
  std::exit(0);
}
