// The flat ship's deck: enemies land within 5 pixels of it either way, the
// player from up to 10 pixels above; a faster fall is caught by testing the
// whole step of the frame against the deck.
#include "game/play/ships/base_ship.h"

#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"

namespace {

constexpr double kEnemyTolerance = 5;
constexpr double kPlayerTolerance = 10;

// Whether the step from `from` by `step` crosses the horizontal segment from
// (left, level) to (right, level), ends included within a small tolerance.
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

}  // namespace

BaseShip::BaseShip(const Vamt::Vect<double>& position, int32_t deckOffset)
    : Ship(position), deckOffset(deckOffset) {}

void BaseShip::Draw() {
  if (!CanDraw()) return;
  DrawColumn(0);
}

void BaseShip::LandEnemy(const std::shared_ptr<Enemy>& enemy) {
  if (enemy->state == 0) return;
  const double deck = position.y + deckOffset;
  const double left = position.x - kShipHalfWidth;
  const double right = position.x + kShipHalfWidth;
  const double ex = enemy->position.x;
  const double feet = enemy->position.y + kFeetBelow;
  bool contact = deck - kEnemyTolerance <= feet && feet <= deck + kEnemyTolerance &&
                 left <= ex && ex <= right;
  if (!contact) {
    const Vamt::Vect<double> step{(ex + enemy->velocity.x) - ex,
                                  (feet + enemy->velocity.y) - feet, 0};
    contact = StepCrossesLevel({ex, feet, 0}, step, left, right, deck - kEnemyTolerance);
  }
  if (!contact) return;
  enemy->position.y = deck - kFeetBelow;
  Carry(enemy->position);
}

void BaseShip::LandPlayer(const std::shared_ptr<Player>& player) {
  const double deck = position.y + deckOffset;
  const double left = position.x - kShipHalfWidth;
  const double right = position.x + kShipHalfWidth;
  const double px = player->position.x;
  const double feet = player->position.y + kFeetBelow;
  bool contact = deck - kPlayerTolerance <= feet && feet <= deck && left <= px && px <= right;
  if (!contact) {
    // Only the fall counts: the player's sideways move is its own.
    const Vamt::Vect<double> step{
        0, ((player->velocity.y + kFeetBelow) + player->position.y) - feet, 0};
    contact = StepCrossesLevel({px, feet, 0}, step, left, right, deck - kPlayerTolerance);
  }
  if (!contact) return;
  player->position.y = deck - kFeetBelow;
  player->state = 0;
  player->velocity.y = 0;
  Carry(player->position);
}
