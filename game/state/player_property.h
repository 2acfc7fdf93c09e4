// The player's tuning values: the records "Player" and "HeroPlayer" of
// "data/property/player_data.json".
#pragma once

#include <string>

#include "framework/vect.h"
#include "game/state/object_property_base.h"

class PlayerProperty : public ObjectPropertyBase {
 public:
  // The number at `key` in the record "Player".
  double GetNumber(const std::string& key) const;
  // The two-number array at `key` in the record "Player", as (first,
  // second, 0); further elements are ignored. An array of fewer than two
  // elements raises the number error.
  Vamt::Vect<double> GetVect(const std::string& key) const;
};
