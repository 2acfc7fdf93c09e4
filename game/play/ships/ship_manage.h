// The manager of the ships: it drops ships that have drifted off the left and
// spawns new ones at the right edge from the stage map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/type_manage.h"
#include "game/play/ships/ship.h"

class ShipGenerator;

// The stage map: the kinds of ship in file order, cycled as they spawn.
struct ShipMap {
  // The kind the next spawn takes.
  int32_t NextKind() const { return kinds[next]; }
  // Moves on to the following kind, back to the first after the last.
  void Advance() { next = next + 1 < kinds.size() ? next + 1 : 0; }

  // The number of lines the last block announced.
  int32_t count = 0;
  // Frames between spawns.
  int32_t interval = 64;
  // The y of the next ship.
  int32_t spawnY = 400;
  std::vector<int32_t> kinds;
  // The second number of each line: kept, used by nothing.
  std::vector<int32_t> secondNumbers;
  // Index of the next kind in `kinds`.
  size_t next = 0;
};

class ShipManage : public Vamt::TypeManage<Ship> {
 public:
  using Vamt::TypeManage<Ship>::TypeManage;
  // Reads "data/stage/" + name; a name that is missing leaves the map as it
  // was (with none, no ship spawns) and logs a warning.
  void LoadMap(const std::string& name);
  // Spawns the next ship of the map when one is due, then drops the ships
  // that have left.
  bool Update() override;

  std::shared_ptr<ShipMap> map;
  std::weak_ptr<ShipGenerator> generator;
};
