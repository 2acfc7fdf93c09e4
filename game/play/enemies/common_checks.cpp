#include "game/play/enemies/common_checks.h"

#include <cstdint>

#include "game/play/effects/effect.h"
#include "game/play/player/player.h"

namespace {

// Whether the two points are closer than the radius sum. The sum is taken in
// 64 bits, so that no pair of ranges overflows; the square of a whole number
// rounded once to a double is exactly the product of its two doubles. A
// negative sum (a rising player's HitRange is -8) is squared like any other.
bool WithinRadiusSum(const Vamt::Vect<double>& a, const Vamt::Vect<double>& b, int32_t r1,
                     int32_t r2) {
  const double sum = static_cast<double>(int64_t{r1} + int64_t{r2});
  const double offsetX = a.x - b.x;
  const double offsetY = a.y - b.y;
  return sum * sum > offsetX * offsetX + offsetY * offsetY;
}

}  // namespace

bool EnemyHitCheckCommon::Reaches(const Enemy& enemy, const Effect& effect) {
  return WithinRadiusSum(effect.position, enemy.position, enemy.HitRange, effect.hitRadius);
}

bool EnemyHitCheckCommon::Reaches(const Enemy& enemy, const Player& player) {
  return WithinRadiusSum(player.position, enemy.position, player.AttackRange, enemy.HitRange);
}

bool EnemyHitCheckCommon::CheckEffect(const Enemy& enemy, const Effect& effect) {
  return Reaches(enemy, effect);
}

bool EnemyHitCheckCommon::CheckPlayer(const Enemy& enemy, const Player& player) {
  return Reaches(enemy, player);
}

bool EnemyAttackCheckCommon::Reaches(const Enemy& enemy, const Player& player) {
  return WithinRadiusSum(player.position, enemy.position, player.HitRange, enemy.AttackRange);
}

bool EnemyAttackCheckCommon::CheckEffect(const Enemy&, const Effect&) { return true; }

bool EnemyAttackCheckCommon::CheckPlayer(const Enemy& enemy, const Player& player) {
  return Reaches(enemy, player);
}
