// Renders two pictures of the title as a player first sees it: the press
// screen, and the main menu after Z, with the player arrived at its place.
// It starts the game as usual (the start-up, then the title) on the SDL back
// end without a display, presses Z through the event queue, and saves the
// screen. Run it in a folder that holds the game's data/ (it reads no save/
// and writes nothing but the two pictures).
//
//   tavrinek-title-pictures <press-screen.png> <main-menu.png>
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "framework/vamt_scene.h"
#include "game/startup/preview.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"

namespace {

// Runs one frame of the running scene as the frame loop does; false when the
// program would end.
bool RunFrame(std::unique_ptr<Vamt::VamtScene>& scene) {
  if (!scene->Update()) {
    scene = scene->TakeNext();
    if (!scene) return false;
  }
  kit::FlipScreen();
  return kit::PumpMessages() != -1;
}

bool RunFrames(std::unique_ptr<Vamt::VamtScene>& scene, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!RunFrame(scene)) return false;
  }
  return true;
}

// The screen as the last frame drew it.
bool Save(const char* path) {
  if (kit::SaveScreenToPng(0, 0, 640, 480, path, -1) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <press-screen.png> <main-menu.png>\n", argv[0]);
    return 2;
  }
  kit::SdlOptions options;
  options.headless = true;
  kit::SetSdlOptions(options);
  kit::InstallBackend(kit::MakeSdlBackend());

  std::unique_ptr<Vamt::VamtScene> scene = std::make_unique<Preview>();
  // The start-up's frame, then a second of the press screen.
  bool ok = RunFrames(scene, 61) && Save(argv[1]);
  if (ok) {
    kit::test::PushKey(SDL_SCANCODE_Z, true);
    ok = RunFrames(scene, 2);
    kit::test::PushKey(SDL_SCANCODE_Z, false);
    // The player runs to its place in 10 frames; the arrow swings.
    ok = ok && RunFrames(scene, 30) && Save(argv[2]);
  }
  scene.reset();
  kit::EndPlatform();
  return ok ? 0 : 1;
}
