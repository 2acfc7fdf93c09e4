// Players in steady state allocate nothing per frame: flying and counting
// distance, running along a deck with after-images, and the hero with its
// aura. Every allocation of this test program is counted during whole ticks
// of a window of frames, the inputs' updates (with the AirFlow history)
// included (without the kit's call log, which records by allocating).
#include <gtest/gtest.h>

#include "game/state/score_data.h"
#include "kit/call_log.h"
#include "player_fixture.h"
#include "support/allocation_count.h"

namespace player_test {
namespace {

class SteadyState : public PlayerWorld {
 protected:
  // Allocations in the passes of `frames` ticks after `warmUp` ticks.
  long AllocationsOver(int warmUp, int frames) {
    Ticks(warmUp);
    kit::InstallCallLog(nullptr);
    test_support::AllocationCount::count = 0;
    for (int tick = 0; tick < frames; ++tick) {
      test_support::AllocationCount::counting = true;
      UpdateInputs();
      registry_->Update();
      registry_->Draw();
      test_support::AllocationCount::counting = false;
    }
    kit::InstallCallLog(&kit::test::RecordedCalls());
    return test_support::AllocationCount::count;
  }
};

TEST_F(SteadyState, PlayersAllocateNothingPerFrame) {
  struct Case {
    int32_t mode;
    int32_t held;
  };
  for (const Case& c : {Case{AirFlow, kit::kPadRight | kit::kPadUp}, Case{Formula, kit::kPadLeft},
                        Case{Fate, kit::kPadRight}}) {
    SCOPED_TRACE(c.mode);
    Restart();
    StartRun(c.mode);
    if (c.mode != AirFlow) AddDeck(300);
    auto player = AddPlayer(Held(c.held, 0, 400));
    if (c.mode == Fate) AddHero(100000, Held(kit::kPadLeft, 0, 400));
    EXPECT_EQ(AllocationsOver(100, 200), 0);
    EXPECT_FALSE(player->dead);
  }
}

}  // namespace
}  // namespace player_test
