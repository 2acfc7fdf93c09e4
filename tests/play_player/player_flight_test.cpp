// AirFlow: the flight with its drift and bounds, and the distance it counts.
#include <gtest/gtest.h>

#include "game/state/play_history_data.h"
#include "game/state/score_data.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Vec = Vamt::Vect<double>;

class PlayerFlight : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    StartRun(AirFlow);
  }
};

// A flier held still (flight bounds of zero) at a position lives or dies in
// that frame.
TEST_F(PlayerFlight, LeavingTheFlightAreaKills) {
  struct Case {
    Vec at;
    bool dead;
  };
  for (const Case& c : {Case{{665, 240}, true}, Case{{-25, 240}, true}, Case{{320, 504}, true},
                        Case{{320, -24}, true}, Case{{664, 240}, false}, Case{{-24, 240}, false},
                        Case{{320, 503.9}, false}, Case{{320, -23.9}, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    Restart();
    StartRun(AirFlow);
    auto player = AddPlayer();
    player->AirSpeed = {0, 0, 0};
    player->position = c.at;
    Tick();
    EXPECT_EQ(player->position, c.at);
    EXPECT_EQ(player->dead, c.dead);
    EXPECT_FALSE(players_->playerHit);
    EXPECT_TRUE(SoundsOfTick().empty());
  }
}

// Without input the vertical speed approaches 0.5, plus 0.1 for every full
// 600 frames of the run, and never exceeds the flight bound.
TEST_F(PlayerFlight, DriftsDownFasterEvery600Frames) {
  auto player = AddPlayer();
  for (int band = 0; band < 3; ++band) {
    const double limit = 0.5 + 0.1 * band;
    double previous = player->velocity.y;
    for (int frame = 0; frame < 600; ++frame) {
      player->position = {320, 240, 0};  // kept in the area; the speed is what counts
      Tick();
      ASSERT_LT(player->velocity.y, limit) << Counter();
      ASSERT_GT(player->velocity.y, previous) << Counter();
      previous = player->velocity.y;
    }
    // Most of the way there after 600 frames.
    EXPECT_GT(player->velocity.y, limit - 0.05) << band;
  }
  EXPECT_EQ(Counter(), 1800);
  EXPECT_LT(player->velocity.x, 0);
  EXPECT_GT(player->velocity.x, -1.5);
}

TEST_F(PlayerFlight, TheFlightBoundsHoldTheSpeed) {
  auto player = AddPlayer(Held(kit::kPadDown | kit::kPadRight, 0, 300));
  player->AirSpeed = {0.25, 0.5, 0};
  player->velocity = {2, -3, 0};
  for (int frame = 0; frame < 300; ++frame) {
    player->position = {320, 240, 0};
    Tick();
    ASSERT_LE(player->velocity.y, 0.5);
    ASSERT_GE(player->velocity.y, -0.5);
    ASSERT_LE(player->velocity.x, 0.25);
    ASSERT_GE(player->velocity.x, -0.25);
  }
  EXPECT_EQ(player->velocity.y, 0.5);
}

// Each speed bound is applied in two steps, the upper one first, then the
// lower one: with a bound read as negative from the property file the speed
// ends at the bound's size, whatever it was.
TEST_F(PlayerFlight, TheUpperBoundIsAppliedBeforeTheLower) {
  for (const Vec& start : {Vec(0, 0, 0), Vec(5, 5, 0), Vec(-5, -5, 0)}) {
    SCOPED_TRACE(testing::Message() << start.x << "," << start.y);
    Restart();
    StartRun(AirFlow);
    auto player = AddPlayer();
    player->AirSpeed = {-1, -2, 0};
    player->velocity = start;
    Tick();
    EXPECT_EQ(player->velocity, Vec(1, 2, 0));
  }
}

TEST_F(PlayerFlight, CountsDistanceEveryFrameUnlessWatching) {
  for (bool watching : {false, true}) {
    Restart();
    StartRun(AirFlow);
    context().isReplay = watching;
    auto player = AddPlayer();
    player->AirSpeed = {10, 10, 0};
    player->velocity = {3, 4, 0};
    Tick();
    EXPECT_EQ(History(kDistanceKey), watching ? 0 : 4);  // the speed eased to about 4.98
  }
}

}  // namespace
}  // namespace player_test
