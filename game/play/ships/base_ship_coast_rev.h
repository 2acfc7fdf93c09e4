// A ship high on the left with a ramp down to the right.
#pragma once

#include "game/play/ships/ramp_ship.h"

class BaseShipCoastRev : public RampShip {
 public:
  explicit BaseShipCoastRev(const Vamt::Vect<double>& position);
  RampSurface Surface() const override;
};
