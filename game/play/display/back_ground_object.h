// The scrolling field behind a run (every mode but Formula).
#pragma once

#include <cstdint>

#include "game/play/display/frame_object.h"

class BackGroundObject : public FrameObject {
 public:
  BackGroundObject(int drawLayer, int updateLayer);
  bool Update() override;
  void Draw() override;

  int32_t frameCounter = 0;
};
