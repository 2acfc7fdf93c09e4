// The in-game display: it advances the run's frame counter once per pass and
// draws the run's time, the record, the Fate hero's time left, the AirFlow
// command hint and charges, and the replay labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/display/frame_object.h"

class MainFrameObject : public FrameObject {
 public:
  // The labels of the replay speeds 1, 2 and 3.
  MainFrameObject(int drawLayer, int updateLayer, std::vector<std::string> labels);
  // Counts one frame of the run unless the run's record is frozen.
  bool Update() override;
  void Draw() override;
  // Draws a frame count as minutes (modulo 60), seconds and hundredths,
  // "m:ss:hh", left-aligned at (x, y).
  void DrawTime(int x, int y, int64_t frames);

  int64_t heroTimeLimit = 0;
  // -1 (half speed) to 3 while a replay is watched.
  int32_t replaySpeed = 0;
  std::vector<std::string> SpeedLabels;
};
