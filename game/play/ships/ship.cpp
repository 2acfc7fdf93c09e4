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
    // Only riders can land; they are listed apart, in the list's order.
    for (const std::shared_ptr<Enemy>* enemy : enemies->Riders()) {
      if ((*enemy)->mayRideShips) LandEnemy(*enemy);
    }
  }
  // Dead players too, while their manager still lists them.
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
