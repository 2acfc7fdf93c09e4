// A wasabi that flies in along its starting angle and, once at a set x,
// turns once toward the middle of the screen at a random angle and speed.
#pragma once

#include "game/play/enemies/enemy.h"

class Wasabi : public Enemy {
 public:
  explicit Wasabi(const Vamt::Vect<double>& position);
  bool Update() override;

  // The x below which it turns.
  double TransPosX = 0;
  // Degrees of the random part of the turn.
  double TransAngleRange = 0;

 private:
  void Turn();
};
