// Enemies in steady state allocate nothing per frame: moving, the collision
// pass, the vanish test, the knocked-away spin with its trail, and drawing.
// Every allocation of this test program is counted during the update and
// draw passes of a window of frames (without the kit's call log, which
// records by allocating).
#include <gtest/gtest.h>

#include "enemy_world.h"
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/enemy_store.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "kit/call_log.h"
#include "support/allocation_count.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;

TEST(EnemySteadyState, EnemiesAllocateNothingPerFrame) {
  for (const int32_t mode : {Original, Formula, AirFlow}) {
    EnemyWorld world(mode);
    // A body that reaches no enemy (a radius sum of 0) and no attack.
    world.AddPlayer(V(320, 240), 0, -10);
    world.Spawn<Carrot>(V(100, -40));
    world.Spawn<Radish>(V(100, 400));
    world.Spawn<Cabbage>(V(600, 100));
    world.Spawn<Eggplant>(V(-40, 300));
    world.Spawn<Tomato>(V(620, 200), 90.0);
    world.Spawn<Wasabi>(V(610, 440));
    world.Spawn<Shobon>(V(840, 0));
    // Knocked away, spinning and (in Formula) leaving its trail.
    auto knocked = world.Spawn<Carrot>(V(300, 300));
    knocked->state = 0;
    knocked->trail.Reset(knocked->position, 0);
    knocked->velocity = V(1, -1);
    for (int frame = 0; frame < 30; ++frame) world.Frame();
    kit::InstallCallLog(nullptr);
    test_support::AllocationCount::count = 0;
    // Enemies are made in their own store, which the count does not see.
    const uint64_t taken = EnemyStore::TakenCount();
    for (int frame = 0; frame < 60; ++frame) {
      ++world.current.score;
      test_support::AllocationCount::counting = true;
      world.registry->Update();
      world.registry->Draw();
      test_support::AllocationCount::counting = false;
    }
    kit::InstallCallLog(&kit::test::RecordedCalls());
    EXPECT_EQ(test_support::AllocationCount::count, 0) << "mode " << mode;
    EXPECT_EQ(EnemyStore::TakenCount(), taken) << "mode " << mode;
    // Nothing left the run or burst in the window (those are events).
    EXPECT_EQ(world.enemies->GetList().size(), 8u) << "mode " << mode;
    EXPECT_EQ(knocked->state, 0) << "mode " << mode;
  }
}

}  // namespace
}  // namespace enemy_test
