// The ramp up to the right: a lower flat on the left at the level of the
// ship before it, the ramp, and an upper flat on the right at the level of
// the ships after it.
#include "game/play/ships/base_ship_coast.h"

BaseShipCoast::BaseShipCoast(const Vamt::Vect<double>& position) : RampShip(position, false, 6) {}

RampSurface BaseShipCoast::Surface() const {
  const double sx = position.x;
  const double sy = position.y;
  return RampSurface{
      .rampStart = {sx - 54, sy + 34, 0},
      .rampEnd = {sx + 46, sy - 30, 0},
      .shipX = sx,
      .shipY = sy,
      .feetBase = 38,
      .feetSlope = -RampSlope(),
      .first = {sy + 34, sx - 64, sx - 54},
      .second = {sy - 30, sx + 46, sx + 64},
  };
}
