// Players in steady state allocate nothing per frame: flying and counting
// distance, running along a deck with after-images, and the hero with its
// aura. Every allocation of this test program is counted during whole ticks
// of a window of frames, the inputs' updates (with the AirFlow history)
// included (without the kit's call log, which records by allocating).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/state/score_data.h"
#include "kit/call_log.h"
#include "player_fixture.h"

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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace player_test {
namespace {

class SteadyState : public PlayerWorld {
 protected:
  // Allocations in the passes of `frames` ticks after `warmUp` ticks.
  long AllocationsOver(int warmUp, int frames) {
    Ticks(warmUp);
    kit::InstallCallLog(nullptr);
    g_allocations = 0;
    for (int tick = 0; tick < frames; ++tick) {
      g_counting = true;
      UpdateInputs();
      registry_->Update();
      registry_->Draw();
      g_counting = false;
    }
    kit::InstallCallLog(&kit::test::RecordedCalls());
    return g_allocations;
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
