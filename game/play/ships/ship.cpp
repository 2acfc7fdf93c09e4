// The ships' shared frame: drift, then land what reaches the deck.
#include "game/play/ships/ship.h"

#include <cmath>

#include "framework/layers.h"
#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "game/state/game_context.h"

namespace {

constexpr double kDriftSpeed = 2;
constexpr double kFormulaDriftSpeed = 8;
// A ship further left than this has left the screen for good.
constexpr double kLeftEdge = -192;
constexpr double kTileHeight = 64;
constexpr int kColumnTiles = 5;

}  // namespace

Ship::Ship(const Vamt::Vect<double>& position)
    : Vamt::GeneralObj(Vamt::layer::kShip.draw, Vamt::layer::kShip.update), position(position) {
  const auto& current = GameContext::Instance().current;
  const bool formula = current && current->mode == Formula;
  velocity = {formula ? -kFormulaDriftSpeed : -kDriftSpeed, 0, 0};
}

void Ship::MoveAndLand() {
  position += velocity;
  const auto mediator = GetMediator().lock();
  if (!mediator) return;
  if (const auto enemies = mediator->enemyManage.lock()) {
    for (const auto& enemy : enemies->GetList()) {
      if (enemy->mayRideShips) LandEnemy(enemy);
    }
  }
  // Dead players are landed too; they only stop being drawn.
  for (const auto& player : mediator->GetPlayerList()) LandPlayer(player);
}

bool Ship::Update() {
  MoveAndLand();
  return position.x >= kLeftEdge;
}

bool Ship::CanDraw() const {
  return Drawer() && std::isfinite(position.x) && std::isfinite(position.y);
}

void Ship::DrawColumn(double firstOffset) const {
  for (int tile = 0; tile < kColumnTiles; ++tile) {
    const double offset = tile * kTileHeight;
    if (offset < firstOffset) continue;
    Drawer()->DrawGraphWithKey({position.x, position.y + offset, 0}, "chip00.png", 1, 0, 0);
  }
}

bool StepCrossesLevel(const Vamt::Vect<double>& from, const Vamt::Vect<double>& step, double left,
                      double right, double level) {
  constexpr double kParallel = 1e-7;
  constexpr double kSlack = 1e-6;
  // The level segment runs from (left, level) by (right - left, 0).
  const double ex = right - left;
  const double ey = 0;
  const double d = ey * step.x - ex * step.y;
  if (!(d < -kParallel || d > kParallel)) return false;
  const double qx = left - from.x;
  const double qy = level - from.y;
  const double t = (ey * qx - ex * qy) / d;
  const double u = (step.y * qx - step.x * qy) / d;
  // Written so that a NaN lands nothing.
  return t + kSlack >= 0 && t - kSlack <= 1 && u + kSlack >= 0 && u - kSlack <= 1;
}
