// A radish that flies along its starting angle, falls faster and faster and
// bounces back up without loss below a set height.
#pragma once

#include "game/play/enemies/enemy.h"

class Radish : public Enemy {
 public:
  explicit Radish(const Vamt::Vect<double>& position);
  bool Update() override;

  // Added to velocity y every frame it is not knocked away.
  double Accel = 0;
  // The y below which it bounces.
  double FlipHeight = 0;
};
