// One enemy kind's tuning values: the kind's record of
// "data/property/enemy_data.json".
#pragma once

#include <string>

#include "game/state/object_property_base.h"

// The nutrients an enemy gives the player that destroys it.
struct EnemyEnergy {
  double Cal = 0;
  double Fe = 0;
  double K = 0;
  double Car = 0;
  double B1 = 0;
  double B2 = 0;
  double C = 0;
  double Fiber = 0;
  double Weight = 0;
};

// The area outside which an enemy is removed.
struct VanishBorder {
  double Left = -1e8;
  double Right = 1e8;
  double Top = -1e8;
  double Bottom = 1e8;
};

class EnemyProperty : public ObjectPropertyBase {
 public:
  // The member "Energy" (an object) of the kind's record; a missing or null
  // member leaves 0.
  EnemyEnergy GetEnergy() const;
  // The member "VanishBorder" (an object); a missing or null member keeps
  // its default (the struct's).
  VanishBorder GetVanishBorder() const;

 private:
  // Sets `out` from the member `key` of the object at `objectKey` unless the
  // member is missing or null; any other value must be a number.
  void ReadOptionalNumber(const std::string& objectKey, const picojson::object& members,
                          const std::string& key, double& out) const;
};
