// Enemies in steady state allocate nothing per frame: moving, the collision
// pass, the vanish test, the knocked-away spin with its trail, and drawing.
// Every allocation of this test program is counted during the update and
// draw passes of a window of frames (without the kit's call log, which
// records by allocating).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "enemy_world.h"
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "kit/call_log.h"

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// The replacements pair malloc with free; GCC cannot see that pairing
// through the replaced operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    g_allocations = 0;
    for (int frame = 0; frame < 60; ++frame) {
      ++world.current.score;
      g_counting = true;
      world.registry->Update();
      world.registry->Draw();
      g_counting = false;
    }
    kit::InstallCallLog(&kit::test::RecordedCalls());
    EXPECT_EQ(g_allocations, 0) << "mode " << mode;
    // Nothing left the run or burst in the window (those are events).
    EXPECT_EQ(world.enemies->GetList().size(), 8u) << "mode " << mode;
    EXPECT_EQ(knocked->state, 0) << "mode " << mode;
  }
}

}  // namespace
}  // namespace enemy_test
