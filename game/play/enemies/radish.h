// A radish that flies along its starting angle, falls faster and faster and bounces.
#pragma once

#include "game/play/enemies/enemy.h"

class Radish : public Enemy {
 public:
  explicit Radish(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
};
