// The manager of the ships: it drops ships that have drifted off the left and
// spawns new ones from the stage map.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/type_manage.h"
#include "game/play/ships/ship.h"

class ShipGenerator;

// The stage map: the kinds of ship in file order, cycled as they spawn.
struct ShipMap {
  int32_t count = 0;
  int32_t interval = 64;
  int32_t spawnY = 400;
  std::deque<int32_t> kinds;
  std::deque<int32_t> secondNumbers;
};

class ShipManage : public Vamt::TypeManage<Ship> {
 public:
  using Vamt::TypeManage<Ship>::TypeManage;
  // Reads "data/stage/" + name; without a readable map no ships spawn.
  void LoadMap(const std::string& name);
  bool Update() override;

  std::shared_ptr<ShipMap> map;
  std::weak_ptr<ShipGenerator> generator;
};
