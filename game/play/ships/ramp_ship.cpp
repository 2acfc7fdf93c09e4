// Drawing and landing of the ramp ships. Enemies come within 5 pixels of a
// flat piece; the player within 10, and to the ramp within 10 pixels more
// than the ship drifts in a frame.
#include "game/play/ships/ramp_ship.h"

#include <cmath>

#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"

namespace {

constexpr double kEnemyTolerance = 5;
constexpr double kPlayerRadiusBeyondDrift = 10;
constexpr double kPlayerTolerance = 10;

}  // namespace

void RampShip::Draw() {
  if (!CanDraw()) return;
  Drawer()->DrawGraphWithKey(position, "chip01.png", 1, 0, mirrored_ ? 1 : 0);
  DrawColumn(64);
}

void RampShip::LandEnemy(const std::shared_ptr<Enemy>& enemy) {
  if (enemy->state == 0) return;
  Surface().Land(enemy->position, enemy->velocity.y, enemyRampRadius_, kEnemyTolerance, velocity);
}

void RampShip::LandPlayer(const std::shared_ptr<Player>& player) {
  const double radius = std::fabs(velocity.x) + kPlayerRadiusBeyondDrift;
  if (Surface().Land(player->position, player->velocity.y, radius, kPlayerTolerance, velocity)) {
    player->state = 0;
    player->velocity.y = 0;
  }
}
