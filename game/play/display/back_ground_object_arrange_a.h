// The Formula mode's background with its groups of driving snow.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/vect.h"
#include "game/play/display/frame_object.h"

struct SnowFlake {
  Vamt::Vect<double> position;
  int32_t alpha = 0;
  double angle = 0;
};

struct SnowGroup {
  explicit SnowGroup(const Vamt::Vect<double>& position);
  double speed = 0;
  std::array<SnowFlake, 10> flakes{};
};

class BackGroundObjectArrangeA : public FrameObject {
 public:
  BackGroundObjectArrangeA(int drawLayer, int updateLayer);
  bool Update() override;
  void Draw() override;

  std::vector<SnowGroup> snowGroups;
  int32_t frameCounter = 0;
};
