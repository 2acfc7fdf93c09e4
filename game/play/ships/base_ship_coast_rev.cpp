// The ramp down to the right: an upper flat on the left at the level of the
// ship before it, the ramp, and a lower flat on the right, 64 pixels down.
#include "game/play/ships/base_ship_coast_rev.h"

#include <cmath>

#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"

namespace {

constexpr double kEnemyRampRadius = 5;
constexpr double kEnemyTolerance = 5;
constexpr double kPlayerRadiusBeyondDrift = 10;
constexpr double kPlayerTolerance = 10;

}  // namespace

BaseShipCoastRev::BaseShipCoastRev(const Vamt::Vect<double>& position) : Ship(position) {}

RampSurface BaseShipCoastRev::Surface() const {
  const double sx = position.x;
  const double sy = position.y;
  return RampSurface{
      .rampStart = {sx - 46, sy - 30, 0},
      .rampEnd = {sx + 54, sy + 34, 0},
      .shipX = sx,
      .shipY = sy,
      .feetBase = -42,
      .feetSlope = RampSlope(),
      .first = {sy - 30, sx - 64, sx - 46},
      .second = {sy + 34, sx + 54, sx + 64},
  };
}

void BaseShipCoastRev::Draw() {
  if (!CanDraw()) return;
  Drawer()->DrawGraphWithKey(position, "chip01.png", 1, 0, 1);
  DrawColumn(64);
}

void BaseShipCoastRev::LandEnemy(const std::shared_ptr<Enemy>& enemy) {
  if (enemy->state == 0) return;
  Surface().Land(enemy->position, enemy->velocity.y, kEnemyRampRadius, kEnemyTolerance, velocity);
}

void BaseShipCoastRev::LandPlayer(const std::shared_ptr<Player>& player) {
  const double radius = std::fabs(velocity.x) + kPlayerRadiusBeyondDrift;
  if (Surface().Land(player->position, player->velocity.y, radius, kPlayerTolerance, velocity)) {
    player->state = 0;
    player->velocity.y = 0;
  }
}
