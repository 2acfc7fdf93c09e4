// The object hash of the run trace: a change to any traced field of a live
// object, down to a double's last bit, or to the order of the objects, gives
// another hash; putting the field back gives the same hash again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship.h"
#include "game/play/ships/ship_manage.h"
#include "run_world.h"
#include "tools/headless/object_hash.h"

namespace run_test {
namespace {

double NextUp(double value) { return std::nextafter(value, INFINITY); }

TEST(ObjectHash, EachTracedFieldAndTheOrderCount) {
  RunWorld world;
  world.NewRun(2, 2, 2468);
  ZorvelScene& scene = world.MakeScene();
  auto& enemies = scene.GetEnemyManage()->GetList();
  // Enough frames for a few enemies of one kind.
  for (int frame = 0; frame < 3000 && enemies.size() < 8; ++frame) ASSERT_TRUE(world.Frame());
  ASSERT_GE(enemies.size(), 2u);
  Enemy& enemy = *enemies.front();
  Enemy* twin = nullptr;
  for (const auto& other : enemies) {
    if (other.get() != &enemy && typeid(*other) == typeid(enemy) &&
        other->position.x != enemy.position.x) {
      twin = other.get();
    }
  }
  ASSERT_NE(twin, nullptr);
  Player& player = *scene.GetPlayer();
  ASSERT_FALSE(scene.GetShipManage()->GetList().empty());
  Ship& ship = *scene.GetShipManage()->GetList().front();

  // Each change is its own undoing.
  const auto swapEnemies = [&] {
    std::swap(enemy.position, twin->position);
    std::swap(enemy.velocity, twin->velocity);
    std::swap(enemy.state, twin->state);
    const double enemyAngle = enemy.Angle();
    enemy.SetAngle(twin->Angle());
    twin->SetAngle(enemyAngle);
  };
  const auto toggle = [](double& value, double was) { value = value == was ? NextUp(was) : was; };
  const double angle = enemy.Angle(), enemyY = enemy.position.y, enemyVx = enemy.velocity.x;
  const double playerX = player.position.x, playerVy = player.velocity.y, shipX = ship.position.x;
  const std::pair<std::string, std::function<void()>> changes[] = {
      {"enemy angle", [&] { enemy.SetAngle(enemy.Angle() == angle ? NextUp(angle) : angle); }},
      {"enemy position", [&] { toggle(enemy.position.y, enemyY); }},
      {"enemy velocity", [&] { toggle(enemy.velocity.x, enemyVx); }},
      {"enemy state", [&] { enemy.state = -enemy.state - 1; }},
      {"enemy alive", [&] { enemy.SetAlive(!enemy.IsAlive()); }},
      {"player position", [&] { toggle(player.position.x, playerX); }},
      {"player velocity", [&] { toggle(player.velocity.y, playerVy); }},
      {"player state", [&] { player.state = -player.state - 1; }},
      {"player dead", [&] { player.dead = !player.dead; }},
      {"ship position", [&] { toggle(ship.position.x, shipX); }},
      {"two enemies' order", swapEnemies},
  };
  const uint64_t before = HashObjects(*scene.GetRegistry());
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_NE(HashObjects(*scene.GetRegistry()), before) << what;
    change();
    EXPECT_EQ(HashObjects(*scene.GetRegistry()), before) << what;
  }
}

}  // namespace
}  // namespace run_test
