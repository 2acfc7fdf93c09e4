// The frozen game-over screen allocates nothing per frame: the darkened
// picture, the table with its rolling numbers, the closing line and the
// blinking prompt. Every allocation of this test program is counted during a
// window of frames (without the kit's call log, which records by allocating).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/state/game_context.h"
#include "kit/call_log.h"
#include "run_world.h"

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

namespace run_test {
namespace {

TEST(GameOverSteadyState, FrozenScreenAllocatesNothingPerFrame) {
  RunWorld world;
  world.NewRun(0, 0);
  GameContext::Instance().best->score = 1000000;  // no record: it waits at the decision
  world.dieAfterTick = 3;
  world.MakeScene();
  // Three ticks, then game over up to its decision (frame 299), which waits.
  for (int frame = 0; frame < 3 + 320; ++frame) {
    if (frame == 3 + 90) {
      kit::InstallCallLog(nullptr);
      g_allocations = 0;
      g_counting = true;
    }
    ASSERT_TRUE(world.Frame());
  }
  g_counting = false;
  kit::InstallCallLog(&world.calls);
  EXPECT_TRUE(world.scene->IsGameOverStarted());
  EXPECT_EQ(g_allocations, 0);
}

}  // namespace
}  // namespace run_test
