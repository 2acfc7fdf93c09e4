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
  explicit Ship(const Vamt::Vect<double>& position);

  // Puts an enemy or a player standing on the deck onto it.
  virtual void LandEnemy(const std::shared_ptr<Enemy>& enemy) { (void)enemy; }
  virtual void LandPlayer(const std::shared_ptr<Player>& player) { (void)player; }
  // Moves the ship and lands what stands on it.
  void MoveAndLand();
  // Moves and lands; alive while x >= -192.
  bool Update() override;

  Vamt::Vect<double> velocity;
  Vamt::Vect<double> position;
};
