// A tomato that flies in, then bursts into a flight along its given angle.
#pragma once

#include "game/play/enemies/enemy.h"

class Tomato : public Enemy {
 public:
  Tomato(const Vamt::Vect<double>& position, double degrees);
  bool Update() override;
  void Draw() override;
};
