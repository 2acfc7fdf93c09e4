// The ramp down to the right: an upper flat on the left at the level of the
// ship before it, the ramp, and a lower flat on the right, 64 pixels down.
// Drawn as the ramp up, mirrored.
#include "game/play/ships/base_ship_coast_rev.h"

BaseShipCoastRev::BaseShipCoastRev(const Vamt::Vect<double>& position)
    : RampShip(position, true, 5) {}

RampSurface BaseShipCoastRev::Surface() const {
  const double sx = position.x;
  const double sy = position.y;
  return RampSurface{
      .rampStart = {sx - 46, sy - 30, 0},
      .rampEnd = {sx + 54, sy + 34, 0},
      .shipX = sx,
      .shipY = sy,
      .feetBase = -42,
      .feetSlope = RampSlope(),
      .first = {sy - 30, sx - 64, sx - 46},
      .second = {sy + 34, sx + 54, sx + 64},
  };
}
