/*
 * Checks the field backgrounds against a RunScreen that records each draw as a text line and the
 * maximum of each random draw. BackGroundObject scrolls a 640-wide image three pixels a frame and
 * picks the image by mode; BackGroundObjectArrangeA scrolls a 1280-wide one and adds snow groups
 * from three random draws, then moves, removes, fades and culls them. Tests set frameCounter and
 * snowGroups directly, and reseed the kit's generator to know the draws a group will make.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/display/back_ground_object.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "game/state/game_context.h"
#include "kit/kit.h"
#include "support/run_screen.h"

namespace {

using Lines = std::vector<std::string>;
using Vamt::Vect;

class BackgroundsTest : public ::testing::Test {
 protected:
  // Each image is registered with its width and height; the scroll centres, at half a width, and
  // the off-screen bounds below depend on these sizes.
  BackgroundsTest()
      : screen_({{"field_back.png", 640, 480},
                 {"field_back_arrA.png", 1280, 480},
                 {"field_back_arrB.png", 640, 480},
                 {"snow.png", 256, 256}}) {}

  // A seed after which the speed of the first snow group (the run's second
  // draw, a PlatformRandom(50)) comes out as `draw`.
  static int SeedForSpeedDraw(int draw) {
    // Each seed is checked by replaying the group's draws: the y draw of 240 is spent, then the
    // speed draw is compared.
    for (int seed = 1; seed < 100000; ++seed) {
      kit::SeedPlatformRandom(seed);
      kit::PlatformRandom(240);
      if (kit::PlatformRandom(50) == draw) return seed;
    }
    // With no match the test fails and seed 1 is returned so the caller still runs.
    ADD_FAILURE() << "no seed gives " << draw;
    return 1;
  }

  // A group whose rightmost flake is at x.
  static SnowGroup GroupEndingAt(double x) {
    SnowGroup group(Vect<double>(0, 100));
    // Flake k is made 2k speeds right of the first, so the last is rightmost; one shift for all
    // puts it at x and keeps the spacing.
    const double shift = x - group.flakes.back().position.x;
    for (SnowFlake& flake : group.flakes) flake.position.x += shift;
    return group;
  }

  test_support::RunScreen screen_;
};

TEST_F(BackgroundsTest, FieldScrollsThreePixelsAFrameAndRepeatsEvery640) {
  const struct {
    int32_t mode;
    int32_t counter;
    Lines drawn;
  } cases[] = {
      {Original, 0,
       {"image field_back.png 320 240 scale 1 deg 0 flip 0",
        "image field_back.png 960 240 scale 1 deg 0 flip 0"}},
      {Original, 1,
       {"image field_back.png 317 240 scale 1 deg 0 flip 0",
        "image field_back.png 957 240 scale 1 deg 0 flip 0"}},
      {DeathLabel, 213,
       {"image field_back.png -319 240 scale 1 deg 0 flip 0",
        "image field_back.png 321 240 scale 1 deg 0 flip 0"}},
      {AirFlow, 214,
       {"image field_back.png 318 240 scale 1 deg 0 flip 0",
        "image field_back.png 958 240 scale 1 deg 0 flip 0"}},
      {Fate, 1,
       {"image field_back_arrB.png 317 240 scale 1 deg 0 flip 0",
        "image field_back_arrB.png 957 240 scale 1 deg 0 flip 0"}},
      // The last counter before it wraps: 3 * counter is 381 past a multiple
      // of 640, with no overflow on the way.
      {Original, 2147483647,
       {"image field_back.png -61 240 scale 1 deg 0 flip 0",
        "image field_back.png 579 240 scale 1 deg 0 flip 0"}},
  };
  // Counter 0 puts the image's centre at 320 with a copy 640 to its right; DeathLabel's 213 gives
  // 3 x 213 = 639, one short of a repeat, so -319 and 321.
  BackGroundObject background(0, 0);
  for (const auto& c : cases) {
    GameContext::Instance().current->mode = c.mode;
    background.frameCounter = c.counter;
    screen_.Clear();
    background.Draw();
    EXPECT_EQ(screen_.Drawn(), c.drawn) << c.counter;
  }
}

TEST_F(BackgroundsTest, FieldCountsItsFramesAndDrawsNoRandomNumbers) {
  BackGroundObject background(0, 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(background.Update());
    background.Draw();
  }
  EXPECT_EQ(background.frameCounter, 100);
  EXPECT_TRUE(screen_.RandomMaxima().empty());
}

TEST_F(BackgroundsTest, SnowGroupComesEveryThirtiethFrameFromTheFirstWithThreeDraws) {
  GameContext::Instance().current->mode = Formula;
  BackGroundObjectArrangeA background(0, 0);
  for (int update = 1; update <= 150; ++update) {
    screen_.Clear();
    ASSERT_TRUE(background.Update());
    // The counter starts at 0, so updates 1, 31, 61, 91 and 121 make groups, each drawing y (240),
    // speed (50) and angle (360) in that order.
    const std::vector<int> expected =
        update % 30 == 1 ? std::vector<int>{240, 50, 360} : std::vector<int>{};
    ASSERT_EQ(screen_.RandomMaxima(), expected) << "update " << update;
    background.Draw();
    ASSERT_TRUE(screen_.RandomMaxima() == expected) << "drawing drew a number";
    // A group lives at most 99 frames.
    ASSERT_LE(background.snowGroups.size(), 4u);
  }
  EXPECT_EQ(background.frameCounter, 150);
}

TEST_F(BackgroundsTest, GroupIsLaidOutFromItsDrawsAndMovesAsOne) {
  // Drawing the three numbers by hand after a seed, then reseeding with it, tells the test the
  // draws the background's first group will make.
  kit::SeedPlatformRandom(4242);
  const int y = kit::PlatformRandom(240);
  const double speed = kit::PlatformRandom(50) / 10.0 + 10.0;
  const int angle = kit::PlatformRandom(360);

  kit::SeedPlatformRandom(4242);
  BackGroundObjectArrangeA background(0, 0);
  background.Update();
  background.Update();
  ASSERT_EQ(background.snowGroups.size(), 1u);
  const SnowGroup& group = background.snowGroups.front();
  EXPECT_EQ(group.speed, speed);
  for (int k = 0; k < SnowGroup::kFlakeCount; ++k) {
    const SnowFlake& flake = group.flakes[static_cast<size_t>(k)];
    // Two moves after being made at (700 + 2k speed, y).
    EXPECT_EQ(flake.position, Vect<double>(700 + speed * 2 * k - speed - speed, y)) << k;
    EXPECT_EQ(flake.alpha, 128 - 12 * k) << k;
    EXPECT_EQ(flake.angle, angle - 15.0 * k - speed - speed) << k;
  }
}

// With speed draw 0 the speed is 10 and the tenth flake starts at 700 + 2 x 9 x 10 = 880; moving
// 10 an update, it first goes below -100 on update 99. Draw 50 gives speed 15, a start of 970 and
// update 72.
TEST_F(BackgroundsTest, GroupLeavesOnceItsLastFlakeIsPastMinus100) {
  const struct {
    int speedDraw;
    int lastUpdate;  // the update of the group's life that removes it
  } cases[] = {{0, 99}, {50, 72}};
  for (const auto& c : cases) {
    kit::SeedPlatformRandom(SeedForSpeedDraw(c.speedDraw));
    BackGroundObjectArrangeA background(0, 0);
    int removedAt = 0;
    for (int update = 1; update <= 200 && removedAt == 0; ++update) {
      // A group is made when the counter is a multiple of 30 before the update, so holding it at 1
      // stops new groups while 0 on update 1 makes the one watched.
      background.frameCounter = 1;  // no further groups
      if (update == 1) background.frameCounter = 0;
      background.Update();
      if (background.snowGroups.empty()) removedAt = update;
    }
    EXPECT_EQ(removedAt, c.lastUpdate) << "speed draw " << c.speedDraw;
  }
}

// Groups that leave are erased inside the walk; the groups after them still
// move in the same update, each exactly once.
TEST_F(BackgroundsTest, GroupsLeavingInsideTheWalkLeaveTheOthersMovingOnce) {
  BackGroundObjectArrangeA background(0, 0);
  background.frameCounter = 1;
  // The three groups ending just right of -100 go past it in this update and are erased, leaving
  // the first and fourth at indices 0 and 1.
  background.snowGroups.push_back(GroupEndingAt(200));
  background.snowGroups.push_back(GroupEndingAt(-99.5));
  background.snowGroups.push_back(GroupEndingAt(-99.0));
  background.snowGroups.push_back(GroupEndingAt(300));
  background.snowGroups.push_back(GroupEndingAt(-99.9));
  const SnowGroup first = background.snowGroups[0];
  const SnowGroup fourth = background.snowGroups[3];
  background.Update();
  ASSERT_EQ(background.snowGroups.size(), 2u);
  EXPECT_EQ(background.snowGroups[0].flakes[0].position.x, first.flakes[0].position.x - first.speed);
  EXPECT_EQ(background.snowGroups[1].flakes[0].position.x,
            fourth.flakes[0].position.x - fourth.speed);
  // The angle also drops by the speed each move; the last flake of the last survivor shows the
  // whole group turned once.
  EXPECT_EQ(background.snowGroups[1].flakes[9].angle, fourth.flakes[9].angle - fourth.speed);
}

TEST_F(BackgroundsTest, FormulaFieldScrollsAndSnowIsAddedFaintingAndShrinking) {
  BackGroundObjectArrangeA background(0, 0);
  background.frameCounter = 54;  // 24 * 54 = 1296: 16 pixels on
  background.snowGroups.push_back(GroupEndingAt(500));
  SnowGroup& group = background.snowGroups.front();
  for (int k = 0; k < SnowGroup::kFlakeCount; ++k) {
    // Half-pixel positions show the drawn x drops the fraction: 100.5 is drawn at 100.
    group.flakes[static_cast<size_t>(k)].position.x = 100.5 + 20 * k;
    group.flakes[static_cast<size_t>(k)].angle = 30 - 15 * k;
  }
  background.Draw();
  // The 1280-wide image is centred at 640, so 16 pixels on puts the pair at 624 and 1904.
  Lines expected = {"image field_back_arrA.png 624 240 scale 1 deg 0 flip 0",
                    "image field_back_arrA.png 1904 240 scale 1 deg 0 flip 0"};
  for (int k = 0; k < SnowGroup::kFlakeCount; ++k) {
    char scale[16];
    // Scale falls 0.005 a flake from 0.1; rounding to six places strips floating noise so %g
    // prints, for flake 1, 0.095 as the drawn text does.
    std::snprintf(scale, sizeof scale, "%g", std::round((0.1 - 0.005 * k) * 1e6) / 1e6);
    expected.push_back("blend 2 " + std::to_string(128 - 12 * k));
    expected.push_back("image snow.png " + std::to_string(100 + 20 * k) + " 100 scale " + scale +
                       " deg " + std::to_string(30 - 15 * k) + " flip 0");
  }
  // Each flake is drawn in blend mode 2 at alpha 128 - 12k, and blending returns to mode 0 at full
  // alpha after the group.
  expected.push_back("blend 0 255");
  EXPECT_EQ(screen_.Drawn(), expected);
}

// A flake wholly off the screen is not handed to the kit; one that shows a
// pixel is.
TEST_F(BackgroundsTest, FlakesWhollyOffTheScreenAreNotDrawn) {
  BackGroundObjectArrangeA background(0, 0);
  background.snowGroups.push_back(GroupEndingAt(500));
  SnowGroup& group = background.snowGroups.front();
  // Flake 0 has scale 0.1: a 25.6-pixel square, at most 18.2 from its centre.
  const struct {
    Vect<double> position;
    bool drawn;
  } cases[] = {
      {{-20, 100}, false}, {{-17, 100}, true},  {{660, 100}, false}, {{657, 100}, true},
      {{300, -20}, false}, {{300, -17}, true},  {{300, 500}, false}, {{300, 497}, true},
  };
  for (const auto& c : cases) {
    // Every other flake is parked at x 2000, far right of the screen, so only flake 0 can add an
    // image line.
    for (SnowFlake& flake : group.flakes) flake.position = Vect<double>(2000, 100);
    group.flakes[0].position = c.position;
    screen_.Clear();
    background.Draw();
    // The two field images always draw; a third line means flake 0 was handed over.
    EXPECT_EQ(screen_.Drawn("image").size(), c.drawn ? 3u : 2u)
        << c.position.x << ", " << c.position.y;
    EXPECT_EQ(screen_.Drawn().back(), "blend 0 255");
  }
}

}  // namespace
