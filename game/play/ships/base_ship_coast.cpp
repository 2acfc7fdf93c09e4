// The ramp up to the right: a lower flat on the left at the level of the
// ship before it, the ramp, and an upper flat on the right at the level of
// the ships after it.
#include "game/play/ships/base_ship_coast.h"

#include <cmath>

#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"

namespace {

constexpr double kEnemyRampRadius = 6;
constexpr double kEnemyTolerance = 5;
constexpr double kPlayerRadiusBeyondDrift = 10;
constexpr double kPlayerTolerance = 10;

}  // namespace

BaseShipCoast::BaseShipCoast(const Vamt::Vect<double>& position) : Ship(position) {}

RampSurface BaseShipCoast::Surface() const {
  const double sx = position.x;
  const double sy = position.y;
  return RampSurface{
      .rampStart = {sx - 54, sy + 34, 0},
      .rampEnd = {sx + 46, sy - 30, 0},
      .shipX = sx,
      .shipY = sy,
      .feetBase = 38,
      .feetSlope = -RampSlope(),
      .first = {sy + 34, sx - 64, sx - 54},
      .second = {sy - 30, sx + 46, sx + 64},
  };
}

void BaseShipCoast::Draw() {
  if (!CanDraw()) return;
  Drawer()->DrawGraphWithKey(position, "chip01.png", 1, 0, 0);
  DrawColumn(64);
}

void BaseShipCoast::LandEnemy(const std::shared_ptr<Enemy>& enemy) {
  if (enemy->state == 0) return;
  Surface().Land(enemy->position, enemy->velocity.y, kEnemyRampRadius, kEnemyTolerance, velocity);
}

void BaseShipCoast::LandPlayer(const std::shared_ptr<Player>& player) {
  const double radius = std::fabs(velocity.x) + kPlayerRadiusBeyondDrift;
  if (Surface().Land(player->position, player->velocity.y, radius, kPlayerTolerance, velocity)) {
    player->state = 0;
    player->velocity.y = 0;
  }
}
