// A ship low on the left with a ramp up to the right.
#pragma once

#include "game/play/ships/ramp_ship.h"

class BaseShipCoast : public RampShip {
 public:
  explicit BaseShipCoast(const Vamt::Vect<double>& position);
  RampSurface Surface() const override;
};
