// A cabbage that rides the ships; in AirFlow it flies in from the right,
// steers toward the player, and when it bursts it releases a projectile that
// flies on away from the player and bursts what it touches.
#pragma once

#include "game/play/enemies/enemy.h"

class Cabbage : public Enemy {
 public:
  explicit Cabbage(const Vamt::Vect<double>& position);
  bool Update() override;
  void Die(const Vamt::Vect<double>& hitterPosition) override;

  // Degrees added to the angle every frame.
  double RotateAngle = 0;

 private:
  // The homing speed of AirFlow: the absolute value of "SpeedX".
  double homingSpeed_ = 0;
};
