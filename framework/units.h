// The game's units at the kit boundary: angles are held in degrees and
// positions in double-precision pixels; the kit takes radians and whole
// pixels.
#pragma once

#include <cmath>
#include <limits>

namespace Vamt {

// pi/180 rounded to single precision and used as a double. Every angle of the
// game becomes radians with exactly this factor; replays and the look of
// every rotated picture depend on it, so it is not the exact double value.
constexpr double kDegreesToRadians = 0.01745329238474369;
// 180/pi in the same single-precision rounding.
constexpr double kRadiansToDegrees = 57.295780181884766;

// A double truncated toward zero, as the kit receives positions. Values
// beyond the int range stop at its ends and NaN becomes 0, so a picture that
// flew far off the screen never makes the conversion undefined.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace Vamt
