// The final attack: seven spinning rays that clear every enemy of the screen.
#pragma once

#include "game/play/effects/effect.h"

class HeroFinalAttackEffect : public Effect {
 public:
  HeroFinalAttackEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~HeroFinalAttackEffect() override;
  bool Update() override;
  void Draw() override;
};
