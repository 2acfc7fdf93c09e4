// The values of the enemy property file that the enemies' movement would turn
// into a division by zero, a value that is not a number, or a random draw
// with a negative range. They are refused when the file is read, like any
// other bad property value.
#pragma once

#include <string>

#include "game/state/enemy_property.h"

// Throws std::runtime_error naming the file, the record and the key when a
// value of the kind's record is out of its range. Keys that are missing or
// hold another type are left to the reads that need them.
void CheckEnemyPropertyValues(const EnemyProperty& property, const std::string& kind,
                              const std::string& path);
