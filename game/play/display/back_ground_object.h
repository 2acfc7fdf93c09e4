// The field behind a run in every mode but Formula: two copies side by side
// that move 3 pixels to the left per frame and repeat every 640 pixels.
#pragma once

#include "game/play/display/frame_object.h"

class BackGroundObject : public CountingFrameObject {
 public:
  BackGroundObject(int drawLayer, int updateLayer);
  void Draw() override;
};
