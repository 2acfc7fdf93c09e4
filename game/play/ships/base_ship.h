// A flat ship: one deck across the whole width of its top tile.
#pragma once

#include <cstdint>

#include "game/play/ships/ship.h"

class BaseShip : public Ship {
 public:
  BaseShip(const Vamt::Vect<double>& position, int32_t deckOffset);
  void Draw() override;
  void LandEnemy(const std::shared_ptr<Enemy>& enemy) override;
  void LandPlayer(const std::shared_ptr<Player>& player) override;

  // The deck lies this far below the ship's position (above when negative).
  int32_t deckOffset = -30;
};
