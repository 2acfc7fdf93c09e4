// The frozen game-over screen allocates nothing per frame: the darkened
// picture, the table with its rolling numbers, the closing line and the
// blinking prompt. Every allocation of this test program is counted during a
// window of frames (without the kit's call log, which records by allocating).
#include <gtest/gtest.h>

#include "game/state/game_context.h"
#include "kit/call_log.h"
#include "run_world.h"
#include "support/allocation_count.h"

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
      test_support::AllocationCount::count = 0;
      test_support::AllocationCount::counting = true;
    }
    ASSERT_TRUE(world.Frame());
  }
  test_support::AllocationCount::counting = false;
  kit::InstallCallLog(&world.calls);
  EXPECT_TRUE(world.scene->IsGameOverStarted());
  EXPECT_EQ(test_support::AllocationCount::count, 0);
}

}  // namespace
}  // namespace run_test
