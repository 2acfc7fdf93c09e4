// The shield picture of the player's normal attack; the player moves it,
// scales it and ends it. It reaches no enemy itself: the player's own attack
// radius does.
#pragma once

#include "framework/animation.h"
#include "game/play/effects/effect.h"

class PlayerAttackEffect : public Effect {
 public:
  // The states the player sets.
  static constexpr int32_t kStrike = 1;
  static constexpr int32_t kSeal = 2;
  static constexpr int32_t kDone = 3;

  PlayerAttackEffect(const Vamt::Vect<double>& position, int drawLayer);
  ~PlayerAttackEffect() override;
  // Alive until the player sets kDone.
  bool Update() override;
  // Strike: the turning shield and the flash over it, the flash turning one
  // degree per frame of the run. Seal: the seal, unturned. Done: nothing.
  void Draw() override;

  Vamt::Animation shieldAnimation;
  // Scale of the shield picture; the player sets it.
  double scale = 1.0;
};
