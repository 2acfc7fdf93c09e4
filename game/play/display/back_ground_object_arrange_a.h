// The Formula mode's background: a faster field with groups of snow flakes
// that sweep across the screen. Every 30th frame a new group comes in at a
// random height, which takes three numbers from the run's random sequence.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/vect.h"
#include "game/play/display/frame_object.h"

struct SnowFlake {
  Vamt::Vect<double> position;
  int32_t alpha = 0;  // 0..255
  double angle = 0;   // degrees
};

struct SnowGroup {
  static constexpr int kFlakeCount = 10;

  // Draws the speed (10.0 to 15.0 in steps of 0.1) and the first flake's
  // angle from the run's random sequence, in this order, and lines the flakes
  // up to the right of the position, each fainter and smaller than the last.
  explicit SnowGroup(const Vamt::Vect<double>& position);

  // Pixels per frame to the left, and degrees per frame of turning.
  double speed = 0;
  // Index 0 is the leftmost.
  std::array<SnowFlake, kFlakeCount> flakes{};
};

class BackGroundObjectArrangeA : public FrameObject {
 public:
  static constexpr int32_t kSnowInterval = 30;
  static constexpr double kSnowStartX = 700.0;
  // A group goes once its rightmost flake is left of this.
  static constexpr double kSnowEndX = -100.0;

  BackGroundObjectArrangeA(int drawLayer, int updateLayer);
  // Brings in a group every 30th frame (from the first), moves every group
  // and drops those that have left. Always true.
  bool Update() override;
  void Draw() override;

  // Oldest first.
  std::vector<SnowGroup> snowGroups;
  int32_t frameCounter = 0;
};
