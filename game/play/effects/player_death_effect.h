// The explosion shown where the player died: six cells, four frames each,
// then gone.
#pragma once

#include "framework/animation.h"
#include "game/play/effects/effect.h"

class PlayerDeathEffect : public Effect {
 public:
  PlayerDeathEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~PlayerDeathEffect() override;
  // Alive until the explosion has been shown once.
  bool Update() override;
  void Draw() override;

  Vamt::Animation explosionAnimation;
};
