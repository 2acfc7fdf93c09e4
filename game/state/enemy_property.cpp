#include "game/state/enemy_property.h"

#include <string>

namespace {

// Sets `out` from the member `key` unless the member is missing or null; any
// other value must be a number.
void ReadOptionalNumber(const picojson::object& members, const std::string& key, double& out) {
  const picojson::value& value = MemberOrNull(members, key);
  if (!value.is<picojson::null>()) out = value.get<double>();
}

}  // namespace

EnemyEnergy EnemyProperty::GetEnergy() const {
  const picojson::object& members = Object("Energy");
  EnemyEnergy energy;
  ReadOptionalNumber(members, "Cal", energy.Cal);
  ReadOptionalNumber(members, "Fe", energy.Fe);
  ReadOptionalNumber(members, "K", energy.K);
  ReadOptionalNumber(members, "Car", energy.Car);
  ReadOptionalNumber(members, "B1", energy.B1);
  ReadOptionalNumber(members, "B2", energy.B2);
  ReadOptionalNumber(members, "C", energy.C);
  ReadOptionalNumber(members, "Fiber", energy.Fiber);
  ReadOptionalNumber(members, "Weight", energy.Weight);
  return energy;
}

VanishBorder EnemyProperty::GetVanishBorder() const {
  const picojson::object& members = Object("VanishBorder");
  VanishBorder border;
  ReadOptionalNumber(members, "Left", border.Left);
  ReadOptionalNumber(members, "Right", border.Right);
  ReadOptionalNumber(members, "Top", border.Top);
  ReadOptionalNumber(members, "Bottom", border.Bottom);
  return border;
}
