// The shield picture of the player's normal attack; the player moves it, scales it and ends it.
#pragma once

#include "game/play/effects/effect.h"

class PlayerAttackEffect : public Effect {
 public:
  PlayerAttackEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~PlayerAttackEffect() override;
  bool Update() override;
  void Draw() override;

  // Scale of the shield picture; the player sets it.
  double scale = 1.0;
};
