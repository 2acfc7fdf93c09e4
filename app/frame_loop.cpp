#include "app/frame_loop.h"

#include <sys/stat.h>

#include <cstdio>

#include "kit/kit.h"

void SaveScreenshot() {
  kit::DateTime now;
  kit::GetLocalDateTime(&now);
  char name[64];
  std::snprintf(name, sizeof name, "ss/%d%02d%02d%02d%02d%02d.png", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  // A player who presses F12 wants the picture: make the folder if needed.
  ::mkdir("ss", 0755);
  kit::SaveScreenToPng(0, 0, 640, 480, name, -1);
}

bool FrameLoop::Frame() {
  if (scene_->Update()) {
    if (kit::IsKeyDown(kit::kKeyF12)) SaveScreenshot();
  } else {
    std::unique_ptr<Vamt::VamtScene> next = scene_->TakeNext();
    if (!next) {
      scene_.reset();
      return false;
    }
    // The old scene is destroyed after its successor's OnEnter.
    scene_ = std::move(next);
  }
  kit::FlipScreen();
  if (kit::PumpMessages() == -1) ShutdownAndExit();
  return true;
}

int FrameLoop::Run() {
  while (Frame()) {
  }
  return 0;
}
