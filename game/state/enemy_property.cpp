/*
 * Fills EnemyEnergy and VanishBorder from the matching objects of the kind's record: each getter
 * fetches its object once, then ReadOptionalNumber copies each number into the struct field of the
 * same name, leaving the field's initial value when the member is absent.
 */
#include "game/state/enemy_property.h"

#include <string>

EnemyEnergy EnemyProperty::GetEnergy() const {
  // Object throws when the record has no Energy object; only the members inside it may be absent.
  const picojson::object& members = Object("Energy");
  EnemyEnergy energy;
  ReadOptionalNumber("Energy", members, "Cal", energy.Cal);
  ReadOptionalNumber("Energy", members, "Fe", energy.Fe);
  ReadOptionalNumber("Energy", members, "K", energy.K);
  ReadOptionalNumber("Energy", members, "Car", energy.Car);
  ReadOptionalNumber("Energy", members, "B1", energy.B1);
  ReadOptionalNumber("Energy", members, "B2", energy.B2);
  ReadOptionalNumber("Energy", members, "C", energy.C);
  ReadOptionalNumber("Energy", members, "Fiber", energy.Fiber);
  ReadOptionalNumber("Energy", members, "Weight", energy.Weight);
  return energy;
}

VanishBorder EnemyProperty::GetVanishBorder() const {
  const picojson::object& members = Object("VanishBorder");
  VanishBorder border;
  ReadOptionalNumber("VanishBorder", members, "Left", border.Left);
  ReadOptionalNumber("VanishBorder", members, "Right", border.Right);
  ReadOptionalNumber("VanishBorder", members, "Top", border.Top);
  ReadOptionalNumber("VanishBorder", members, "Bottom", border.Bottom);
  return border;
}

void EnemyProperty::ReadOptionalNumber(const std::string& objectKey,
                                       const picojson::object& members, const std::string& key,
                                       double& out) const {
  const picojson::value& value = MemberOrNull(members, key);
  if (value.is<picojson::null>()) return;
  // With objectKey Energy and key Fe, the error names key "Energy.Fe" in the last loaded record.
  if (!value.is<double>()) ThrowPropertyTypeError<double>(value, Where(objectKey + "." + key));
  out = value.get<double>();
}
