// Three-component vectors: Vect<double> for positions and velocities in
// screen pixels (x right, y down), Vect<int> for image sizes and other
// whole-number triples.
#pragma once

#include <cmath>
#include <type_traits>

#include "framework/units.h"

namespace Vamt {

template <typename T>
class Vect {
  static_assert(std::is_same_v<T, double> || std::is_same_v<T, int>);

 public:
  T x{};
  T y{};
  T z{};

  constexpr Vect() = default;
  constexpr Vect(T x_, T y_, T z_ = T{}) : x(x_), y(y_), z(z_) {}

  // Takes three single-precision values: widened exactly for double,
  // truncated toward zero for int.
  Vect& Set(float x_, float y_, float z_) {
    x = Convert(x_);
    y = Convert(y_);
    z = Convert(z_);
    return *this;
  }

  Vect& Fill(int value) {
    x = y = z = static_cast<T>(value);
    return *this;
  }

  // Length and angle in degrees (clockwise on screen, as y points down).
  // z keeps its value.
  void SetPolar(double length, double degrees) {
    const double a = degrees * kDegreesToRadians;
    x = Convert(std::cos(a) * length);
    y = Convert(std::sin(a) * length);
  }

  friend constexpr Vect operator+(const Vect& a, const Vect& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vect operator-(const Vect& a, const Vect& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vect operator*(const Vect& a, T s) { return {a.x * s, a.y * s, a.z * s}; }
  Vect& operator+=(const Vect& b) { return *this = *this + b; }
  Vect& operator-=(const Vect& b) { return *this = *this - b; }
  friend constexpr bool operator==(const Vect&, const Vect&) = default;

 private:
  static T Convert(double v) {
    if constexpr (std::is_same_v<T, int>) {
      return TruncateToInt(v);
    } else {
      return v;
    }
  }
};

// (320, 240, 0): the centre of the 640 by 480 screen.
const Vect<double>& ScreenCenter();

}  // namespace Vamt
