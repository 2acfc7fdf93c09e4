// A tomato that flies in from the right and, at a set x, bursts into a
// flight along one of four diagonals, from then on drawn smaller.
#pragma once

#include "game/play/enemies/enemy.h"

class Tomato : public Enemy {
 public:
  // `degrees` 0, 90, 180 or 270 give the diagonals down-right, down-left,
  // up-left and up-right (y points down).
  Tomato(const Vamt::Vect<double>& position, double degrees);
  bool Update() override;
  void Draw() override;

  // The speed before the burst: ("FisrtSpeedX", 0, 0).
  Vamt::Vect<double> firstSpeed;
  // The x below which it bursts.
  double BurstPosX = 0;
};
