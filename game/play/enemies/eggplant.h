// An eggplant that swings across the screen.
#pragma once

#include "game/play/enemies/enemy.h"

class Eggplant : public Enemy {
 public:
  explicit Eggplant(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
};
