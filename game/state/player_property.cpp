/*
 * Reads the player's tuning values from the "Player" record through the base class lookups,
 * turning a two-element array into a vector.
 */
#include "game/state/player_property.h"

#include <string>

namespace {
constexpr const char* kPlayerRecord = "Player";
}

double PlayerProperty::GetNumber(const std::string& key) const {
  return Number(key, kPlayerRecord);
}

Vamt::Vect<double> PlayerProperty::GetVect(const std::string& key) const {
  const picojson::array& values = Array(key, kPlayerRecord);
  // A missing element reads as null, which raises the number error.
  const picojson::value null;
  const picojson::value& first = values.size() > 0 ? values[0] : null;
  const picojson::value& second = values.size() > 1 ? values[1] : null;
  // Both elements are checked before either is read, so the error names the first bad one: for [3,
  // "x"] the place is key plus "[1]".
  for (const picojson::value* element : {&first, &second}) {
    if (!element->is<double>()) {
      const int index = element == &first ? 0 : 1;
      ThrowPropertyTypeError<double>(*element,
                                     Where(key + "[" + std::to_string(index) + "]", kPlayerRecord));
    }
  }
  return Vamt::Vect<double>(first.get<double>(), second.get<double>(), 0.0);
}
