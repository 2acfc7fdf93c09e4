// An eggplant that crosses the screen to the right, swinging by up to 25
// degrees either way over 360 frames.
#pragma once

#include <cstdint>

#include "game/play/enemies/enemy.h"

class Eggplant : public Enemy {
 public:
  explicit Eggplant(const Vamt::Vect<double>& position);
  bool Update() override;

  // Frames since it came; counts on when knocked away, without a swing.
  int32_t swingCounter = 0;
};
