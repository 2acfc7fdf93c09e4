// The game-over screen: the frozen picture of the run at half brightness,
// the nutrition table with its rolling numbers, and the closing prompt.
#pragma once

#include "game/play/display/frame_object.h"

class GameOverFrameObject : public FrameObject {
 public:
  GameOverFrameObject(int drawLayer, int updateLayer) : FrameObject(drawLayer, updateLayer) {}
  bool Update() override { return true; }
  void Draw() override {}
};
