// A wasabi that turns once at a set x and speeds off at a random angle.
#pragma once

#include "game/play/enemies/enemy.h"

class Wasabi : public Enemy {
 public:
  explicit Wasabi(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
};
