// The in-game display: it advances the run's frame counter once per pass and
// draws the times, the record, the replay speed and the AirFlow hints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/display/frame_object.h"

class MainFrameObject : public FrameObject {
 public:
  MainFrameObject(int drawLayer, int updateLayer, std::vector<std::string> speedLabels);
  bool Update() override;
  void Draw() override;
  // Draws a frame count as a time.
  void DrawTime(int x, int y, int64_t frames);

  int64_t heroTimeLimit = 0;
  int32_t replaySpeed = 0;
  std::vector<std::string> speedLabels;
};
