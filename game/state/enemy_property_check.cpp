#include "game/state/enemy_property_check.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

// What a value must be.
enum class Rule {
  NotZero,        // a divisor
  RandomRange,    // 0 or more, and ten times it a whole int
  PositiveRange,  // ten times it a whole int when it is above 0 (else no draw)
  Int,            // truncated to an int
};

struct Limit {
  const char* kind;  // nullptr: every kind
  const char* key;
  Rule rule;
};

// Shobon divides its speed by the ratio of its mode; Wasabi's turn draws
// within tenths of its two ranges; every kind may draw within tenths of its
// RandomSpeed and truncates its two ranges to whole numbers.
constexpr Limit kLimits[] = {
    {"Shobon", "ArrangeARatio", Rule::NotZero},
    {"Shobon", "ArrangeCRatio", Rule::NotZero},
    {"Wasabi", "TransAngleRange", Rule::RandomRange},
    {"Wasabi", "TransRandomSpeed", Rule::RandomRange},
    {nullptr, "RandomSpeed", Rule::PositiveRange},
    {nullptr, "AttackRange", Rule::Int},
    {nullptr, "HitRange", Rule::Int},
};

bool FitsInt(double value) { return value > -2147483649.0 && value < 2147483648.0; }

// Why the value breaks the rule; empty when it does not.
std::string Fault(double value, Rule rule) {
  switch (rule) {
    case Rule::NotZero:
      return value == 0 ? "must not be 0 (the speed is divided by it)" : "";
    case Rule::RandomRange:
      if (value < 0) return "must not be negative (a random range)";
      return FitsInt(value * 10) ? "" : "is too large for a random range";
    case Rule::PositiveRange:
      return value <= 0 || FitsInt(value * 10) ? "" : "is too large for a random range";
    case Rule::Int:
      return FitsInt(value) ? "" : "is too large for a whole number";
  }
  return "";
}

}  // namespace

void CheckEnemyPropertyValues(const EnemyProperty& property, const std::string& kind,
                              const std::string& path) {
  for (const Limit& limit : kLimits) {
    if (limit.kind && kind != limit.kind) continue;
    const picojson::value& value = property.Value(limit.key, kind);
    if (!value.is<double>()) continue;
    const double number = value.get<double>();
    const std::string fault = Fault(number, limit.rule);
    if (fault.empty()) continue;
    std::ostringstream text;
    text << path << ": record \"" << kind << "\", key \"" << limit.key << "\": " << number << " "
         << fault;
    throw std::runtime_error(text.str());
  }
}
