// A run's world as the run's scene builds it, without the scene: the
// registry, the mediator, the ship manager with the seven starting ships and
// a stage map (none in AirFlow), the enemy manager with its generator, and a
// first object that advances the run's frame counter as the display does.
// It lives in a fresh working folder on the recording back end, with the
// shipped properties except that no small enemy's attack reaches the player.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/general_obj_manage.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/generators.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_generator.h"
#include "game/play/ships/ship_manage.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace ships_test {

// The enemy kinds in the order of their schedules.
enum Kind { kCarrot, kRadish, kCabbage, kEggplant, kTomato, kWasabi, kShobon, kKindCount };
Kind KindOf(const Enemy& enemy);

struct Spawn {
  int32_t frame;
  Kind kind;
  Vamt::Vect<double> position;
};

// The enemy manager, noting every enemy handed to it and the random draws
// made within its own update (the schedules' and the new enemies').
class NotingEnemyManage : public EnemyManage {
 public:
  using EnemyManage::EnemyManage;
  void Add(std::shared_ptr<Enemy> enemy) override;
  bool Update() override;

  std::vector<Spawn> spawns;
  // The `max` of every PlatformRandom of the last update, in order.
  std::vector<int64_t> draws;
};

struct WorldOptions {
  int32_t mode = 0;
  int32_t level = 0;
  // The text of "data/stage/map_origin.txt"; none: no such file.
  std::optional<std::string> map = "<map_start>\n1\n1,0\n<end>\n";
  bool players = false;
};

class ShipsWorld {
 public:
  explicit ShipsWorld(const WorldOptions& options);
  ~ShipsWorld();

  // One update pass of the registry: the frame counter first, the managers last.
  void Tick();
  int32_t Frame() const;
  // How often the sound effect was played.
  int Plays(const std::string& soundFile) const;

  test_support::DataTree tree;
  kit::test::RecordingBackend* backend = nullptr;
  std::shared_ptr<Vamt::GeneralObjManage> registry;
  std::shared_ptr<Mediator> mediator;
  std::shared_ptr<PlayerManage> playerManage;
  std::shared_ptr<ShipManage> shipManage;
  std::shared_ptr<ShipGenerator> shipGenerator;
  std::shared_ptr<NotingEnemyManage> enemyManage;
  std::shared_ptr<EnemyGenerator> enemyGenerator;
};

// Pseudo-random bytes, NULs included, the same for the same size.
std::string NoiseBytes(size_t size);

// The first argument of every kit call named `name`, in
// order, from call number `from` on.
std::vector<int64_t> CallArguments(const std::string& name, size_t from = 0);

}  // namespace ships_test
