/*
 * Builds the first scene, then runs frames until the loop ends.
 */
#include <memory>

#include "app/frame_loop.h"
#include "game/startup/first_scene.h"

int WinMain() {
  FrameLoop loop(MakeFirstScene());
  return loop.Run();
}
