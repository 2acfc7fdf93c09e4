#include <cstdlib>

#include "app/frame_loop.h"
#include "kit/kit.h"

void ShutdownAndExit() {
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  kit::DeleteAllFonts();
  kit::EndPlatform();
  std::exit(0);
}
