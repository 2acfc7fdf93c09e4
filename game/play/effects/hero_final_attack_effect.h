// The final attack: a white flash, a growing burst and seven spinning rays.
// It clears every enemy twice, at its first update and half-way through.
#pragma once

#include <array>
#include <cstdint>

#include "game/play/effects/effect.h"

struct FinalAttackRay {
  double spin = 0;        // degrees per frame of the run
  double startAngle = 0;  // degrees
  int32_t blinkPhase = 0;  // the ray is hidden when (frame + phase) mod 3 is 0
};

class HeroFinalAttackEffect : public Effect {
 public:
  static constexpr int kRayCount = 7;
  // The counter advances this much per update; the enemies are cleared when
  // it is 0 and kHalfLife, and the effect ends once it passes kLife.
  static constexpr int32_t kCounterStep = 10;
  static constexpr int32_t kHalfLife = 510;
  static constexpr int32_t kLife = 1020;

  HeroFinalAttackEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~HeroFinalAttackEffect() override;
  bool Update() override;
  void Draw() override;

  std::array<FinalAttackRay, kRayCount> FinalAttackRays;
  int32_t counter = 0;
};
