// A cabbage that rides the ships (and homes in on the player in AirFlow).
#pragma once

#include "game/play/enemies/enemy.h"

class Cabbage : public Enemy {
 public:
  explicit Cabbage(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
};
