// The field behind a run in every mode but Formula: two copies side by side
// that move 3 pixels to the left per frame and repeat every 640 pixels.
#pragma once

#include <cstdint>

#include "game/play/display/frame_object.h"

class BackGroundObject : public FrameObject {
 public:
  BackGroundObject(int drawLayer, int updateLayer);
  // Counts the frame; always true.
  bool Update() override;
  void Draw() override;

  int32_t frameCounter = 0;
};
