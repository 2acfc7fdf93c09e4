// The circle checks of the six small enemy kinds: a hit check (does the
// player's attack or an attacking effect reach the enemy) and an attack check
// (does the enemy reach the player's body). Contact is a distance strictly
// below the sum of the two radii.
#pragma once

#include "game/play/enemies/enemy.h"

class EnemyHitCheckCommon final : public EnemyCollisionCheckInterface {
 public:
  // The tests themselves, for a caller that knows the enemy uses these checks.
  static bool Reaches(const Enemy& enemy, const Effect& effect);
  static bool Reaches(const Enemy& enemy, const Player& player);

  // The enemy's HitRange and the effect's hit radius.
  bool CheckEffect(const Enemy& enemy, const Effect& effect) override;
  // The player's AttackRange and the enemy's HitRange.
  bool CheckPlayer(const Enemy& enemy, const Player& player) override;
};

class EnemyAttackCheckCommon final : public EnemyCollisionCheckInterface {
 public:
  static bool Reaches(const Enemy& enemy, const Player& player);

  // Always true; the collision pass never asks an attack check about effects.
  bool CheckEffect(const Enemy& enemy, const Effect& effect) override;
  // The player's HitRange and the enemy's AttackRange.
  bool CheckPlayer(const Enemy& enemy, const Player& player) override;
};
