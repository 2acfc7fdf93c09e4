// Makes ships by their stage-map type.
#pragma once

#include <memory>

#include "framework/vect.h"

class Ship;

class ShipGenerator {
 public:
  // 1 a flat ship, 2 a ramp up, 3 a ramp down; null for any other type.
  std::unique_ptr<Ship> Generate(int type, const Vamt::Vect<double>& position);
};
