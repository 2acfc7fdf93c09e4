// Shobon's timeline: it falls onto the floor line, waits, walks with a bob
// and leaps away; and its three pictures in each state.
#include <gtest/gtest.h>

#include "enemy_world.h"
#include "game/play/enemies/shobon.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;

TEST(ShobonTimeline, FallsWaitsWalksWithABobAndLeapsAway) {
  EnemyWorld world(Original);
  // 200 seconds into the run: a wait of trunc(180 - 0.75 * 200) + 1 = 31
  // frames and a walk at 1 + 200 / 48 pixels a frame.
  world.current.score = 12000;
  auto shobon = world.Spawn<Shobon>(V(840, 0));
  EXPECT_EQ(shobon->velocity, V(-18, 0));
  int frame = 0;
  for (; frame < 18; ++frame) world.Frame();
  EXPECT_EQ(shobon->position, V(840 - 18 * 18, 306));
  EXPECT_EQ(shobon->state, 1);
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_body1.png 516 306 1 0 1",
                                                     "shobon_head.png 516 140 1 0 1",
                                                     "zorvel_face.png 508 140 1 0 1"}));
  world.Frame();
  ++frame;
  EXPECT_EQ(shobon->position, V(498, 307));  // landed: clamped to the floor line
  EXPECT_EQ(shobon->state, 2);
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_body2.png 498 307 1 0 1",
                                                     "shobon_head.png 498 141 1 0 1",
                                                     "zorvel_face.png 498 141 1 0 1"}));
  int waited = 0;
  while (shobon->state == 2) {
    world.Frame();
    ++frame;
    ++waited;
    ASSERT_LE(waited, 100);
  }
  EXPECT_EQ(waited, 31);
  EXPECT_EQ(shobon->state, 3);
  EXPECT_EQ(shobon->position, V(498, 307));
  EXPECT_EQ(shobon->velocity, V(-1 - 200 / 48.0, 0));
  // Walking: the bob is (step counter mod 3) - 1 on all three pictures; the
  // face sits 8 pixels left of the head.
  world.Frame();
  EXPECT_EQ(shobon->stepCounter, 32);
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_body3.png 492 308 1 0 1",
                                                     "shobon_head.png 492 142 1 0 1",
                                                     "zorvel_face.png 484 142 1 0 1"}));
  world.Frame();
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_body3.png 487 306 1 0 1",
                                                     "shobon_head.png 487 140 1 0 1",
                                                     "zorvel_face.png 479 140 1 0 1"}));
  while (shobon->state == 3) {
    ASSERT_GE(shobon->position.x, 200);
    world.Frame();
  }
  EXPECT_LT(shobon->position.x, 200);
  EXPECT_EQ(shobon->state, 4);
  const V leapStart = shobon->position;
  world.Frame();
  EXPECT_EQ(shobon->position, leapStart + V(-5, -5));
  EXPECT_EQ(world.Draws()[0].substr(0, 16), "shobon_body1.png");

  // Knocked away: nothing mirrored, the face 8 pixels right of the head.
  shobon->position = V(300, 300);
  shobon->state = 0;
  kit::test::RecordedCalls().Clear();
  shobon->Draw();
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_body1.png 300 300 1 0 0",
                                                     "shobon_head.png 300 134 1 0 0",
                                                     "zorvel_face.png 308 134 1 0 0"}));
  // About to be removed: only the mirrored head.
  shobon->state = -1;
  kit::test::RecordedCalls().Clear();
  shobon->Draw();
  EXPECT_EQ(world.Draws(), (std::vector<std::string>{"shobon_head.png 300 134 1 0 1"}));
}

TEST(ShobonTimeline, LandsAndLeapsOnlyOncePastTheirLines) {
  EnemyWorld world(Original);
  auto shobon = world.Spawn<Shobon>(V(500, 300));
  shobon->velocity = V(0, 7);
  shobon->Accel = 0;
  world.Frame();
  EXPECT_EQ(shobon->position, V(500, 307));
  EXPECT_EQ(shobon->state, 1);
  world.Frame();
  EXPECT_EQ(shobon->position, V(500, 307));
  EXPECT_EQ(shobon->state, 2);
  // Walking onto x 200 exactly, it leaps only from the next step.
  shobon->state = 3;
  shobon->position = V(205, 307);
  shobon->velocity = V(-5, 0);
  world.Frame();
  EXPECT_EQ(shobon->position, V(200, 307));
  EXPECT_EQ(shobon->state, 3);
  world.Frame();
  EXPECT_EQ(shobon->state, 4);
}

TEST(ShobonTimeline, FormulaWaitsAMinuteAndWalksAtTheRatioOfItsSpeed) {
  EnemyWorld world(Formula);
  // 10 seconds in: trunc(60 - 0.25 * 10) + 1 = 58 frames (at 11 seconds the
  // limit is the same).
  world.current.score = 600;
  auto shobon = world.Spawn<Shobon>(V(840, 0));
  // The mode's factor that the property reading applied is undone.
  EXPECT_EQ(shobon->velocity, V(-18, 0));
  for (int frame = 0; frame < 19; ++frame) world.Frame();
  ASSERT_EQ(shobon->state, 2);
  int waited = 0;
  while (shobon->state == 2 && waited < 100) {
    world.Frame();
    ++waited;
  }
  EXPECT_EQ(waited, 58);
  EXPECT_EQ(shobon->velocity, V(2 * -18.0, 0));
}

TEST(ShobonTimeline, WalkingSpeedIsBoundByBaseSpeedAndFixedInAirFlow) {
  struct Case {
    int32_t mode;
    int32_t score;   // when it is made
    int waited;      // frames in state 2
    double walk;     // velocity x once walking
  };
  // BaseSpeed -18. From 51200 frames (DeathLabel and Fate) the wait is a
  // single frame and -1 - 853 / 48 is below BaseSpeed, which bounds it.
  const Case cases[] = {
      {Fate, 51200, 1, -18},
      {Original, 48000, 1, -1 - 800 / 48.0},
      // Landed at frame 19; by second 3 of the wait its limit is 177.
      {AirFlow, 0, 178, 0.5 * -18},
  };
  for (const Case& c : cases) {
    EnemyWorld world(c.mode);
    world.current.score = c.score;
    auto shobon = world.Spawn<Shobon>(V(840, 0));
    while (shobon->state == 1) world.Frame();
    int waited = 0;
    while (shobon->state == 2 && waited < 300) {
      world.Frame();
      ++waited;
    }
    EXPECT_EQ(waited, c.waited) << c.mode;
    EXPECT_EQ(shobon->state, 3) << c.mode;
    EXPECT_EQ(shobon->velocity, V(c.walk, 0)) << c.mode;
  }
}

}  // namespace
}  // namespace enemy_test
