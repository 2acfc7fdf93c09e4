// The explosion shown where the player died.
#pragma once

#include "game/play/effects/effect.h"

class PlayerDeathEffect : public Effect {
 public:
  PlayerDeathEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~PlayerDeathEffect() override;
  bool Update() override;
  void Draw() override;
};
