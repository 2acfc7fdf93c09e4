// A ship high on the left with a ramp down to the right.
#pragma once

#include "game/play/ships/ship.h"

class BaseShipCoastRev : public Ship {
 public:
  explicit BaseShipCoastRev(const Vamt::Vect<double>& position);
  void Draw() override;
  void LandEnemy(const std::shared_ptr<Enemy>& enemy) override;
  void LandPlayer(const std::shared_ptr<Player>& player) override;
};
