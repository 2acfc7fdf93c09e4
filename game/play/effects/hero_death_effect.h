// The break picture of a bursting enemy and of the hero leaving.
#pragma once

#include "game/play/effects/effect.h"

class HeroDeathEffect : public Effect {
 public:
  HeroDeathEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~HeroDeathEffect() override;
  bool Update() override;
  void Draw() override;
};
