// The base of the ships that drift leftwards and carry the player and the
// enemies that stand on their decks.
#pragma once

#include <memory>

#include "framework/general_obj.h"
#include "framework/vect.h"

class Enemy;
class Player;

class Ship : public Vamt::GeneralObj, public std::enable_shared_from_this<Ship> {
 public:
  // Drifts at 2 pixels a frame, 8 in the Formula mode.
  explicit Ship(const Vamt::Vect<double>& position);

  // Puts an enemy or a player whose feet reach the surface onto it and
  // carries it along.
  virtual void LandEnemy(const std::shared_ptr<Enemy>& enemy) { (void)enemy; }
  virtual void LandPlayer(const std::shared_ptr<Player>& player) { (void)player; }
  // Moves the ship, then lands the ship-riding enemies and the players.
  void MoveAndLand();
  // Moves and lands; alive while x >= -192.
  bool Update() override;

  Vamt::Vect<double> velocity;
  // The centre of the ship's top tile.
  Vamt::Vect<double> position;

 protected:
  // Moves something that stands on the ship by the ship's velocity.
  void Carry(Vamt::Vect<double>& riderPosition) const { riderPosition += velocity; }
  // The column of tiles below the top tile, from `firstOffset` down.
  void DrawColumn(double firstOffset) const;
  // False for a position that cannot reach the kit (not finite).
  bool CanDraw() const;
};

// Objects stand on a ship with their feet this far below their position.
constexpr double kFeetBelow = 24;
// Half the width of a ship's tiles.
constexpr double kShipHalfWidth = 64;
