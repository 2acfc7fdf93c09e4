// The player's construction, running and falling along the ships, landing,
// the distance it counts, its after-image trail and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/state/play_history_data.h"
#include "game/state/score_data.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Vec = Vamt::Vect<double>;

class PlayerMovement : public PlayerWorld {};

// Formula swaps RunSpeed for RunHighSpeed. Only Formula and AirFlow give the after-images a
// graphic.
TEST_F(PlayerMovement, ReadsItsPropertiesAndRunsFasterInFormula) {
  struct Case {
    int32_t mode;
    double runSpeedX;
    bool afterImages;
  };
  for (const Case& c : {Case{Original, kRunSpeedX, false}, Case{DeathLabel, kRunSpeedX, false},
                        Case{Formula, kRunHighSpeedX, true}, Case{Fate, kRunSpeedX, false},
                        Case{AirFlow, kRunSpeedX, true}}) {
    SCOPED_TRACE(c.mode);
    // Each row needs a fresh world, since players and the counter would otherwise carry over.
    Restart();
    StartRun(c.mode);
    auto player = AddPlayer();
    EXPECT_EQ(player->EnhanceRate, kEnhanceRate);
    EXPECT_EQ(player->FallAccel, Vec(kFallAccelX, kFallAccelY, 0));
    EXPECT_EQ(player->AirSpeed, Vec(kAirSpeedX, kAirSpeedY, 0));
    EXPECT_EQ(player->RunSpeed.x, c.runSpeedX);
    EXPECT_EQ(player->AttackRange, kAttackRange);
    EXPECT_EQ(player->HitRange, kHitRange);
    EXPECT_EQ(player->state, Player::kInAir);
    EXPECT_EQ(player->megaCrushCharges, 3);
    EXPECT_EQ(player->summonCircleFrame, -1);
    EXPECT_TRUE(player->CanBeHurt());
    // The trail starts filled with the spawn point, the screen centre.
    for (const auto& at : player->trail) EXPECT_EQ(at, Vec(320, 240, 0));
    for (const auto& image : player->afterImages)
      EXPECT_EQ(image.Graphic() != nullptr, c.afterImages);
  }
}

// The table is dropped before the players are built, so every property stays zero. With no fall
// acceleration, the tick leaves the player where it spawned.
TEST_F(PlayerMovement, WithoutAPropertyTableTheValuesStayZero) {
  context().playerProperty.reset();
  auto player = AddPlayer();
  auto hero = AddHero(100);
  EXPECT_EQ(player->AirSpeed, Vec(0, 0, 0));
  EXPECT_EQ(hero->AttackRange, 0);
  Tick();
  EXPECT_EQ(player->position, Vec(320, 240, 0));
}

// One frame from a given position and velocity, with or without a deck
// under the player (a deck at its height catches it in that frame).
TEST_F(PlayerMovement, OneFrameOfRunningAndFalling) {
  struct Case {
    const char* name;
    int32_t mode;
    bool onDeck;
    Vec start;
    Vec velocity;
    int32_t held;
    Vec position;     // after the frame
    Vec newVelocity;  // after the frame
    bool dead;
  };
  const double fx = kFallAccelX;
  const double fy = kFallAccelY;
  // clang-format off
  const Case cases[] = {
      // In the air a held direction moves by the whole velocity, then the
      // fall moves by it once more.
      {"air right", Original, false, {320, 240}, {0, 2}, kit::kPadRight,
       {320 + 2 * kAirSpeedX, 244}, {kAirSpeedX + fx, 2 + fy}, false},
      {"air left", Original, false, {320, 240}, {0, 2}, kit::kPadLeft,
       {320 - 2 * kAirSpeedX, 244}, {-kAirSpeedX + fx, 2 + fy}, false},
      {"air both: right wins", Original, false, {320, 240}, {0, 2},
       kit::kPadRight | kit::kPadLeft,
       {320 + 2 * kAirSpeedX, 244}, {kAirSpeedX + fx, 2 + fy}, false},
      {"air no direction", Original, false, {320, 240}, {5, 2}, 0,
       {320, 242}, {fx, 2 + fy}, false},
      {"deck right", Original, true, {320, 240}, {0, 0}, kit::kPadRight,
       {320 + kRunSpeedX, 240}, {kRunSpeedX, 0}, false},
      {"deck left in Formula", Formula, true, {320, 240}, {0, 0}, kit::kPadLeft,
       {320 - kRunHighSpeedX, 240}, {-kRunHighSpeedX, 0}, false},
      {"deck no direction", Original, true, {320, 240}, {0, 0}, 0, {320, 240}, {0, 0}, false},
      {"right edge", Original, true, {615, 240}, {0, 0}, kit::kPadRight,
       {616, 240}, {kRunSpeedX, 0}, false},
      {"left edge", Original, true, {25, 240}, {0, 0}, kit::kPadLeft,
       {24, 240}, {-kRunSpeedX, 0}, false},
      {"top: put back", Original, false, {320, -60}, {0, 0}, 0, {320, -49}, {fx, 0}, false},
      {"top: just below", Original, false, {320, -50.5}, {0, 0.5}, 0, {320, -49}, {fx, 0}, false},
      {"bottom: dies", Original, false, {320, 503.5}, {0, 0.5}, 0, {320, 504}, {fx, 1}, true},
      {"above the bottom", Original, false, {320, 503}, {0, 0.5}, 0, {320, 503.5}, {fx, 1}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // "Air right", traced: x goes 320 to 326 and y goes 240 to 244, and the velocity ends at
    // (3.25, 2.5). At the edges, 615 + 4 is held at 616 and 25 - 4 at 24.
    SCOPED_TRACE(c.name);
    Restart();
    StartRun(c.mode);
    // The deck sits at the start height, so it catches the player in this same tick.
    if (c.onDeck) AddDeck(c.start.y);
    // The direction is held for tick 0 only.
    auto player = AddPlayer({{0, c.held}});
    player->position = c.start;
    player->velocity = c.velocity;
    Tick();
    EXPECT_EQ(player->position, c.position);
    EXPECT_EQ(player->velocity, c.newVelocity);
    EXPECT_EQ(player->dead, c.dead);
  }
}

TEST_F(PlayerMovement, FallsLandsOnceAndStands) {
  AddDeck(400);
  auto player = AddPlayer();
  int landings = 0;
  int landedAt = -1;
  for (int tick = 0; tick < 120; ++tick) {
    Tick();
    for (const std::string& sound : SoundsOfTick()) {
      EXPECT_EQ(sound, "se_landing.wav");
      ++landings;
      landedAt = tick;
    }
  }
  EXPECT_EQ(landings, 1);
  // Falling from 240 with 0.5 more each frame, the player is at 240 +
  // 0.25 n (n - 1) after n frames: past 400 after the 26th, caught by the
  // deck in the 27th (tick 26).
  EXPECT_EQ(landedAt, 26);
  // Exactly 400 because the deck snaps the position rather than the fall reaching it.
  EXPECT_EQ(player->position.y, 400);
  EXPECT_EQ(player->velocity.y, 0);
  EXPECT_FALSE(player->dead);
  EXPECT_EQ(player->prevState, Player::kOnShip);
}

TEST_F(PlayerMovement, BottomDeathEndsOnlyThatPlayerWithoutSoundOrCount) {
  StartRun(Fate);
  auto player = AddPlayer();
  // The hero's large time limit keeps it alive through both ticks.
  auto hero = AddHero(100000);
  // 503.9 plus the speed of 1 reaches the bottom bound of 504.
  player->position.y = 503.9;
  player->velocity.y = 1;
  Tick();
  EXPECT_TRUE(player->dead);
  EXPECT_FALSE(hero->dead);
  EXPECT_FALSE(players_->playerHit);
  EXPECT_TRUE(SoundsOfTick().empty());
  EXPECT_EQ(History("総自滅回数"), 0);
  // Not drawn in the frame it died (and the hero not before it lands): only
  // the hero's closing blend reset. Gone from the manager in the next frame.
  EXPECT_EQ(DrawsOfTick(), std::vector<std::string>{"Blend(0,255)"});
  // The dead player is removed on the following tick, leaving only the hero.
  Tick();
  EXPECT_EQ(players_->GetList().size(), 1u);
  EXPECT_EQ(players_->GetList().front(), hero);
}

TEST_F(PlayerMovement, CountsTheWholePixelsOfEachMove) {
  struct Case {
    const char* name;
    double airSpeedX;
    double velocityY;
    int32_t held;
    bool watching;
    int64_t start;
    int64_t expected;
  };
  const Case cases[] = {
      {"below one pixel", 0.9, 0.3, kit::kPadRight, false, 0, 0},
      {"3-4-5", 3, 4, kit::kPadRight, false, 0, 5},
      {"truncated", 3, 4.9, kit::kPadLeft, false, 10, 15},
      {"no direction", 3, 4, 0, false, 0, 0},
      {"watching a replay", 3, 4, kit::kPadRight, true, 0, 0},
      {"capped at ten nines", 3, 4, kit::kPadRight, false, 9999999998, 9999999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    context().isReplay = c.watching;
    // Only rows with a non-zero start seed the history.
    if (c.start != 0) context().playHistory->Set(kDistanceKey, c.start);
    auto player = AddPlayer({{0, c.held}});
    player->AirSpeed.x = c.airSpeedX;
    player->velocity.y = c.velocityY;
    Tick();
    EXPECT_EQ(History(kDistanceKey), c.expected);
  }
}

TEST_F(PlayerMovement, TrailMovesEveryThirdFrameInFormulaOnly) {
  for (int32_t mode : {Formula, Original}) {
    SCOPED_TRACE(mode);
    Restart();
    StartRun(mode);
    auto player = AddPlayer();
    // positions[i] is the position after i ticks, which is counter i; index 0 is the spawn point.
    std::vector<Vec> positions(1, player->position);  // by counter
    for (int tick = 0; tick < 28; ++tick) {
      Tick();
      positions.push_back(player->position);
    }
    ASSERT_EQ(Counter(), 28);
    for (int k = 0; k < Player::kTrailLength; ++k) {
      // The newest entry is from counter 27, each older one 3 frames before.
      const Vec expected =
          mode == Formula ? positions[static_cast<size_t>(27 - 3 * k)] : Vec(320, 240);
      EXPECT_EQ(player->trail[static_cast<size_t>(k)], expected) << k;
    }
  }
}

// Blue after-images, the oldest faintest, behind the body: in Formula, and
// in AirFlow only while rising.
TEST_F(PlayerMovement, BlueAfterImagesOldestFaintest) {
  struct Case {
    const char* what;
    int32_t mode;
    bool rising;
    bool afterImages;
  };
  for (const Case& c : {Case{"Formula", Formula, false, true},
                        Case{"AirFlow, rising", AirFlow, true, true},
                        Case{"AirFlow, flying", AirFlow, false, false}}) {
    SCOPED_TRACE(c.what);
    Restart();
    StartRun(c.mode);
    auto player = AddPlayer();
    // Forced to rising before the ticks, since AirFlow shows after-images only in that state.
    if (c.rising) player->state = Player::kRising;
    // Three ticks, so the Formula trail has moved once.
    Ticks(3);
    std::vector<std::string> expected;
    if (c.afterImages) {
      expected.push_back("Bright(30,30,255)");
      // The oldest entry, k = 8, is drawn first at alpha 30, and the newest, k = 0, last at 30 +
      // 25 * 8 = 230.
      for (int k = 8; k >= 0; --k) {
        const auto& at = player->trail[static_cast<size_t>(k)];
        expected.push_back("Blend(1," + std::to_string(30 + 25 * (8 - k)) + ")");
        expected.push_back("Cell(player.png," + std::to_string(static_cast<int>(at.x)) + "," +
                           std::to_string(static_cast<int>(at.y)) + ")");
      }
      expected.insert(expected.end(), {"Blend(0,255)", "Bright(255,255,255)"});
    }
    // The body comes last, at its truncated integer position.
    expected.push_back("Cell(player.png," + std::to_string(static_cast<int>(player->position.x)) +
                       "," + std::to_string(static_cast<int>(player->position.y)) + ")");
    EXPECT_EQ(DrawsOfTick(), expected);
  }
}

TEST_F(PlayerMovement, ANonFinitePositionIsNotDrawn) {
  auto player = AddPlayer();
  Tick();
  player->position.x = std::nan("");
  // Only the draw pass is run, so the NaN set above cannot be changed by an update.
  kit::test::RecordedCalls().Clear();
  registry_->Draw();
  EXPECT_TRUE(DrawsOfTick().empty());
}

}  // namespace
}  // namespace player_test
