// The three kinds of ship: a flat deck, and the two ramps.
#pragma once

#include <cstdint>

#include "game/play/ships/ship.h"

class BaseShip : public Ship {
 public:
  BaseShip(const Vamt::Vect<double>& position, int32_t deckOffset);
  void Draw() override;
  void LandEnemy(const std::shared_ptr<Enemy>& enemy) override;
  void LandPlayer(const std::shared_ptr<Player>& player) override;

  int32_t deckOffset = -30;
};
