// The projectile a Cabbage leaves when it dies in AirFlow: it flies straight
// on at 6 pixels a frame and hits every enemy it touches until it leaves the
// field.
#pragma once

#include "framework/animation.h"
#include "game/play/effects/effect.h"

class ArrangeCabbageEffect : public Effect {
 public:
  static constexpr double kSpeed = 6.0;
  static constexpr int32_t kHitRadius = 50;

  ArrangeCabbageEffect(const Vamt::Vect<double>& position, double radians, int drawLayer);
  ~ArrangeCabbageEffect() override;
  // Moves on; false once outside -60 <= x <= 700, -60 <= y <= 540.
  bool Update() override;
  void Draw() override;

  double drawAngle = 0;  // degrees
  Vamt::Vect<double> velocity;
  Vamt::Animation projectileAnimation;
};
