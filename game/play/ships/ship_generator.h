// Makes ships by their stage-map type.
#pragma once

#include <memory>

#include "framework/vect.h"

class Ship;

class ShipGenerator {
 public:
  static constexpr int kFlat = 1;
  static constexpr int kRampUp = 2;
  static constexpr int kRampDown = 3;

  // A flat ship, a ramp up or a ramp down; null for any other type (a gap).
  std::unique_ptr<Ship> Generate(int type, const Vamt::Vect<double>& position);
};
