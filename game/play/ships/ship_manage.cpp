// Spawning ships from the stage map at the right edge, and dropping those
// that have drifted off the left.
#include "game/play/ships/ship_manage.h"

#include <climits>
#include <cstdio>

#include "game/play/ships/ship_generator.h"
#include "game/play/ships/ship_map_reader.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

// New ships appear at x 832.
constexpr double kSpawnX = 832;
constexpr int32_t kStep = 64;
// Frames between spawns. The Formula mode spawns four times as often.
constexpr int32_t kInterval = 64;
constexpr int32_t kFormulaInterval = 16;

// The ground level moves by a step; it stops at the ends of its range.
int32_t StepLevel(int32_t level, int32_t step) {
  // The 64-bit sum cannot overflow, so it is clamped. For example, INT32_MIN moved by -64 stays at
  // INT32_MIN.
  const int64_t moved = int64_t{level} + step;
  return moved < INT32_MIN ? INT32_MIN : moved > INT32_MAX ? INT32_MAX : static_cast<int32_t>(moved);
}

}  // namespace

void ShipManage::LoadMap(const std::string& name) {
  char path[128];
  // snprintf returns the full length it wanted, so a name too long for 128 bytes is refused. A
  // name with an embedded NUL is refused too, because c_str would cut it short.
  const int length = std::snprintf(path, sizeof path, "data/stage/%s", name.c_str());
  const bool pathFits = length >= 0 && static_cast<size_t>(length) < sizeof path &&
                        name.find('\0') == std::string::npos;
  // A handle of 0 means no file, for a refused path as well.
  const int handle = pathFits ? kit::OpenDataFile(path, 0) : 0;
  if (handle == 0) {
    kit::WriteLog("Caution!! %sが見つかりません。\n", name.c_str());
    return;
  }
  // A new map replaces the old one, so spawnY and next start again from their defaults.
  map = std::make_shared<ShipMap>();
  ReadShipMap(handle, *map);
  const auto& current = GameContext::Instance().current;
  map->interval = current && current->mode == Formula ? kFormulaInterval : kInterval;
  kit::CloseDataFile(handle);
}

bool ShipManage::Update() {
  const auto& current = GameContext::Instance().current;
  // An empty kinds list is passed over so that NextKind never indexes an empty vector.
  if (map && current && !map->kinds.empty() && current->score % map->interval == 0) {
    const int32_t type = map->NextKind();
    // A ramp up raises the level by 64 (a smaller y is higher) before the ship is made; a ramp
    // down lowers it only after. For example, at spawnY 400 a ramp up stands at 336 with the next
    // ship at 336, and a ramp down stands at 400 with the next ship at 464.
    if (type == ShipGenerator::kRampUp) map->spawnY = StepLevel(map->spawnY, -kStep);
    std::unique_ptr<Ship> ship;
    if (const auto maker = generator.lock()) {
      ship = maker->Generate(type, {kSpawnX, static_cast<double>(map->spawnY), 0});
    }
    if (type == ShipGenerator::kRampDown) map->spawnY = StepLevel(map->spawnY, kStep);
    // ship is null when the generator is gone or the type is unknown, but the map still advances.
    if (ship) Add(std::shared_ptr<Ship>(std::move(ship)));
    map->Advance();
  }
  return Vamt::TypeManage<Ship>::Update();
}
