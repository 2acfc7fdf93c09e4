// The projectile a Cabbage leaves when it dies in AirFlow.
#pragma once

#include "game/play/effects/effect.h"

class ArrangeCabbageEffect : public Effect {
 public:
  ArrangeCabbageEffect(const Vamt::Vect<double>& position, double radians, int drawLayer);
  ~ArrangeCabbageEffect() override;
  bool Update() override;
  void Draw() override;
};
