// A carrot that falls straight down.
#pragma once

#include "game/play/enemies/enemy.h"

class Carrot : public Enemy {
 public:
  explicit Carrot(const Vamt::Vect<double>& position);
  bool Update() override;
};
