// The large Shobon: it falls, waits, walks with a bob and leaps away.
#pragma once

#include "game/play/enemies/enemy.h"

class Shobon : public Enemy {
 public:
  explicit Shobon(const Vamt::Vect<double>& position);
  bool Update() override;
  void Draw() override;
};
