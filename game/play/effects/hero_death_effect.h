// The break picture of a bursting enemy and of the hero when it dies:
// sixteen cells, one frame each, added onto the screen.
#pragma once

#include "framework/animation.h"
#include "game/play/effects/effect.h"

class HeroDeathEffect : public Effect {
 public:
  HeroDeathEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~HeroDeathEffect() override;
  // Alive until the break has been shown once.
  bool Update() override;
  void Draw() override;

  Vamt::Animation breakAnimation;
};
