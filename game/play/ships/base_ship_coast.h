// A ship low on the left with a ramp up to the right.
#pragma once

#include "game/play/ships/ship.h"

class BaseShipCoast : public Ship {
 public:
  explicit BaseShipCoast(const Vamt::Vect<double>& position);
  void Draw() override;
  void LandEnemy(const std::shared_ptr<Enemy>& enemy) override;
  void LandPlayer(const std::shared_ptr<Player>& player) override;
};
