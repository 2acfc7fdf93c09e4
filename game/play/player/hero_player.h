// The Fate mode's hero: a player driven by the input log of an earlier run,
// that cannot be hurt, shows an aura, and leaves with a final attack once its
// time limit is up.
#pragma once

#include <cstdint>

#include "game/play/player/player.h"

class HeroPlayer : public Player {
 public:
  HeroPlayer(const Vamt::Vect<double>& start, int drawLayer,
             const std::shared_ptr<Vamt::Input>& input);

  void Draw() override;
  void Die() override;
  void OnLand() override;
  bool CanBeHurt() override { return false; }
  bool Update() override;

  // Frames from the run's start after which the hero leaves (64-bit so that
  // a crafted replay cannot overflow the arithmetic on it).
  int64_t timeLimit = 0;
  Vamt::Animation auraAnimation;
  bool auraOn = false;
};
