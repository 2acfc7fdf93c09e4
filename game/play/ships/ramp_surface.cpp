// Landing on a ramp ship's surface.
#include "game/play/ships/ramp_surface.h"

#include <cmath>

#include "framework/geometry.h"
#include "game/play/ships/ship.h"

double RampSlope() {
  // Computed once. It equals 64 / 100 = 0.64 up to rounding.
  static const double slope = std::tan(std::atan2(64.0, 100.0));
  return slope;
}

bool RampSurface::Land(Vamt::Vect<double>& position, double fallSpeed, double rampRadius,
                       double flatTolerance, const Vamt::Vect<double>& carry) const {
  const double x = position.x;
  const double y = position.y;
  // The ramp is tried first. Its x test is strict, so a rider exactly at rampStart.x or rampEnd.x
  // can only land on a flat.
  if (rampStart.x < x && x < rampEnd.x &&
      Vamt::CircleTouchesSegment({x, y + kFeetBelow, 0}, rampRadius, rampStart, rampEnd)) {
    // The carry is added before y is set, so the feet follow the new x. For example, BaseShipCoast
    // at 0, 400 and a rider at x 10 after the carry: y = 400 + 38 - 0.64 * (10 + 64) - 24 =
    // 366.64.
    position += carry;
    position.y = ((shipY + feetBase) + feetSlope * ((position.x - shipX) + kShipHalfWidth)) -
                 kFeetBelow;
    return true;
  }
  for (const Flat& flat : {first, second}) {
    // The feet match when they lie within the tolerance of the flat's level, widened by fallSpeed
    // in both directions, and x lies between left and right inclusive.
    if ((fallSpeed + y) + kFeetBelow >= flat.level - flatTolerance &&
        flat.level + flatTolerance >= (y - fallSpeed) + kFeetBelow && flat.left <= x &&
        x <= flat.right) {
      position.y = flat.level - kFeetBelow;
      position += carry;
      return true;
    }
  }
  return false;
}
