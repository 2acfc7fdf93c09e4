// How each of the six small kinds moves over its first frames, from the
// fixture's property values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemy_world.h"
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "kit/kit.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;
constexpr double kDeg = 0.01745329238474369;
constexpr double kRad = 57.295780181884766;

// A player whose attack reaches the enemy's next position from 5 pixels to
// its left, and whose body reaches nothing (a radius sum of 0): the enemy is
// knocked away to the right in the next frame.
std::shared_ptr<Player> KnockNextFrame(EnemyWorld& world, const Enemy& enemy) {
  auto player =
      world.AddPlayer(enemy.position + enemy.velocity - V(5, 0), 30, -enemy.AttackRange);
  player->attackTimer = 1;
  return player;
}

// The one draw of an enemy's making: PlatformRandom(trunc(RandomSpeed * 10))
// when RandomSpeed is above 0.0000001, made even where the kind does not use
// BaseSpeed; its tenths are added before the mode's factor.
TEST(EnemyKinds, MakingAnEnemyDrawsItsRandomSpeedOnce) {
  using Make = std::function<std::shared_ptr<Enemy>(EnemyWorld&)>;
  const Make carrot = [](EnemyWorld& w) { return w.Spawn<Carrot>(V(100, -40)); };
  const Make cabbage = [](EnemyWorld& w) { return w.Spawn<Cabbage>(V(600, 100)); };
  const Make shobon = [](EnemyWorld& w) { return w.Spawn<Shobon>(V(840, 0)); };
  struct Case {
    const char* kind;
    Make make;
    int32_t mode;
    const char* members;  // of the kind's record
    std::vector<int64_t> maxima;
    std::function<double(int k)> baseSpeed;  // from the draw k
  };
  const auto tenthsPlus = [](double base) {
    return [base](int k) { return k / 10.0 + base; };
  };
  const Case cases[] = {
      {"Carrot", carrot, Original, R"({"RandomSpeed": 0.35})", {3}, tenthsPlus(2)},
      // Tenths by division: 3 / 10.0 is 0.3, 3 * 0.1 is not.
      {"Carrot", carrot, Original, R"({"RandomSpeed": 0.35, "BaseSpeed": 0})", {3},
       tenthsPlus(0)},
      {"Carrot", carrot, Formula, R"({"RandomSpeed": 0.35})", {3},
       [](int k) { return 2 * (k / 10.0 + 2); }},
      // Less than a tenth still draws, from 0..0.
      {"Carrot", carrot, Original, R"({"RandomSpeed": 0.05})", {0}, tenthsPlus(2)},
      {"Carrot", carrot, Original, R"({"RandomSpeed": 0.0000001})", {}, tenthsPlus(2)},
      {"Carrot", carrot, Original, R"({"RandomSpeed": -1})", {}, tenthsPlus(2)},
      // Cabbage has no use for BaseSpeed, yet draws.
      {"Cabbage", cabbage, Original, R"({"RandomSpeed": 0.35})", {3}, tenthsPlus(2)},
      // Shobon undoes the mode's factor; the random part stays.
      {"Shobon", shobon, AirFlow, R"({"RandomSpeed": 1.2})", {12},
       [](int k) { return (0.5 * (k / 10.0 + -18)) / 0.5; }},
  };
  for (const Case& c : cases) {
    EnemyWorld world(c.mode, {{c.kind, c.members}});
    const auto enemy = c.make(world);
    std::vector<int64_t> maxima;
    for (const kit::Call& call : world.Calls().Named("PlatformRandom")) {
      maxima.push_back(std::get<int64_t>(call.args[0]));
    }
    EXPECT_EQ(maxima, c.maxima) << c.kind << " " << c.members;
    kit::SeedPlatformRandom(1234);
    const int k = c.maxima.empty() ? 0 : kit::PlatformRandom(static_cast<int>(c.maxima[0]));
    EXPECT_EQ(enemy->BaseSpeed, c.baseSpeed(k)) << c.kind << " " << c.members;
  }
}

TEST(EnemyKinds, CarrotFallsAndSpinsOnceKnocked) {
  EnemyWorld world(Original);
  auto carrot = world.Spawn<Carrot>(V(100, -40));
  world.Frame();
  world.Frame();
  EXPECT_EQ(carrot->position, V(100, -36));
  EXPECT_EQ(carrot->Angle(), 0);
  KnockNextFrame(world, *carrot);
  world.Frame();
  EXPECT_EQ(carrot->state, 0);
  EXPECT_EQ(carrot->velocity, V(3, -3));
  EXPECT_EQ(carrot->Angle(), 12);
  world.Frame();
  EXPECT_EQ(carrot->position, V(103, -37));
  EXPECT_EQ(carrot->Angle(), 24);
}

TEST(EnemyKinds, RadishFallsFasterAndBouncesWithoutLoss) {
  EnemyWorld world(Original);
  auto radish = world.Spawn<Radish>(V(100, 100));
  EXPECT_EQ(radish->velocity.x, 4);
  const double ys[] = {100, 101, 103, 100, 98, 97, 97, 98, 100, 103};
  const double vys[] = {1, 2, -3, -2, -1, 0, 1, 2, 3, -4};
  for (int frame = 0; frame < 10; ++frame) {
    world.Frame();
    EXPECT_EQ(radish->position, V(104 + 4 * frame, ys[frame])) << frame;
    EXPECT_EQ(radish->velocity.y, vys[frame]) << frame;
    // The direction of flight, taken before the bounce.
    const bool bounced = frame == 2 || frame == 9;
    const double vy = bounced ? -vys[frame] : vys[frame];
    EXPECT_EQ(radish->Angle(), std::atan2(vy, 4.0) * kRad - 90) << frame;
  }
  // Knocked away: no gravity, and its angle is the direction of flight plus
  // BreakedRotateAngle, without spinning up.
  KnockNextFrame(world, *radish);
  world.Frame();
  world.Frame();
  const double knocked = std::atan2(-3.0, 3.0) * kRad - 90 + 12;
  EXPECT_EQ(radish->velocity, V(3, -3));
  EXPECT_EQ(radish->Angle(), knocked);
  world.Frame();
  EXPECT_EQ(radish->Angle(), knocked);
}

// Far off the screen nothing asks a radish's angle while it flies (in
// Formula it stays in the run out there); asked later, it is the direction
// of the last frame's flight, taken before that frame's bounce, as if it had
// been worked out every frame.
TEST(EnemyKinds, RadishAngleAskedLateIsTheLastFlight) {
  EnemyWorld world(Formula);
  auto radish = world.Spawn<Radish>(V(-5000, 100));
  const double vx = radish->velocity.x;
  for (int frame = 0; frame < 10; ++frame) world.Frame();
  EXPECT_TRUE(world.Draws().empty());
  EXPECT_EQ(radish->velocity.y, -4);
  EXPECT_EQ(radish->Angle(), std::atan2(4.0, vx) * kRad - 90);
  world.Frame();
  EXPECT_EQ(radish->Angle(), std::atan2(-3.0, vx) * kRad - 90);
  // A set angle holds until the next flight.
  radish->SetAngle(7);
  EXPECT_EQ(radish->Angle(), 7);
}

TEST(EnemyKinds, AirFlowRadishFallsByTheSquareOfItsRatio) {
  EnemyWorld world(AirFlow);
  auto radish = world.Spawn<Radish>(V(100, 100));
  EXPECT_EQ(radish->velocity.x, 4 * 0.5);  // BaseSpeed times ArrangeCRatio
  EXPECT_EQ(radish->Accel, (0.5 * 0.5) * 1);
  world.Frame();
  EXPECT_EQ(radish->velocity.y, 0.25);
}

TEST(EnemyKinds, CabbageRollsAlongOutsideAirFlow) {
  EnemyWorld world(Original);
  auto cabbage = world.Spawn<Cabbage>(V(300, 100));
  EXPECT_TRUE(cabbage->mayRideShips);
  world.AddPlayer(V(300, 300), 0, 0);
  world.Frame();
  world.Frame();
  EXPECT_EQ(cabbage->position, V(296, 102));
  EXPECT_EQ(cabbage->Angle(), 10);
}

TEST(EnemyKinds, AirFlowCabbageTurnsTowardThePlayerAndNeverBecomesNaN) {
  EnemyWorld world(AirFlow);
  auto cabbage = world.Spawn<Cabbage>(V(300, 100));
  EXPECT_EQ(cabbage->velocity, V(-2, 0));
  // With no player it flies straight on.
  world.Frame();
  EXPECT_EQ(cabbage->position, V(298, 100));
  auto player = world.AddPlayer(V(298, 300), 0, -10);
  world.Frame();
  EXPECT_EQ(cabbage->velocity, V((-1 * 0.97 + 0 * 0.03) * 2, (0 * 0.97 + 1 * 0.03) * 2));
  EXPECT_EQ(cabbage->position, V(298 - 1.94, 100.06));
  // The player right at the cabbage: no direction to turn to, that frame
  // goes straight on.
  const V before = cabbage->velocity;
  player->position = cabbage->position;
  world.Frame();
  EXPECT_EQ(cabbage->velocity, before);
}

TEST(EnemyKinds, AirFlowCabbageWithoutSpeedStaysPut) {
  EnemyWorld world(AirFlow, {{"Cabbage", R"({"SpeedX": 0})"}});
  auto cabbage = world.Spawn<Cabbage>(V(300, 100));
  world.AddPlayer(V(100, 100), 0, -10);
  for (int i = 0; i < 3; ++i) world.Frame();
  EXPECT_EQ(cabbage->position, V(300, 100));
  EXPECT_EQ(cabbage->state, 1);
}

TEST(EnemyKinds, EggplantSwingsAndKeepsCountingWhenKnocked) {
  EnemyWorld world(Original);
  auto eggplant = world.Spawn<Eggplant>(V(-40, 100));
  world.Frame();
  EXPECT_EQ(eggplant->position, V(-38, 100));
  EXPECT_EQ(eggplant->Angle(), 0);
  for (int i = 1; i < 91; ++i) world.Frame();
  EXPECT_EQ(eggplant->Angle(), std::sin(90 * kDeg) * 25);
  EXPECT_NEAR(eggplant->Angle(), 25, 1e-9);
  for (int i = 91; i < 271; ++i) world.Frame();
  EXPECT_NEAR(eggplant->Angle(), -25, 1e-9);
  KnockNextFrame(world, *eggplant);
  world.Frame();
  const double knocked = eggplant->Angle();
  world.Frame();
  EXPECT_EQ(eggplant->Angle(), knocked + 12);
  EXPECT_EQ(eggplant->swingCounter, 273);
}

TEST(EnemyKinds, TomatoBurstsIntoTheFourDiagonalsAtItsSmallerScale) {
  EnemyWorld world(Original);
  std::vector<std::shared_ptr<Tomato>> tomatoes;
  for (double degrees : {0, 90, 180, 270}) {
    tomatoes.push_back(world.Spawn<Tomato>(V(670, 240), degrees));
  }
  for (int frame = 1; frame < 24; ++frame) world.Frame();
  EXPECT_EQ(tomatoes[0]->position, V(601, 240));
  EXPECT_EQ(tomatoes[0]->state, 1);
  EXPECT_EQ(world.Draws()[0], "tomato.png 601 240 1 0 0");
  world.Frame();
  const double d = std::cos(45 * kDeg) * 2;
  // Down-right, down-left, up-left, up-right (y points down).
  const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tomatoes[i]->state, 2) << i;
    EXPECT_NEAR(tomatoes[i]->velocity.x, signs[i][0] * d, 1e-6) << i;
    EXPECT_NEAR(tomatoes[i]->velocity.y, signs[i][1] * d, 1e-6) << i;
    EXPECT_EQ(world.Draws()[i], "tomato.png 598 240 0.6 0 0") << i;
  }
  world.Frame();
  EXPECT_EQ(tomatoes[0]->position, V(598, 240) + tomatoes[0]->velocity);
  // Burst by the hero before its own burst: drawn small in its last frame.
  auto early = world.Spawn<Tomato>(V(660, 400), 0);
  auto hero = world.AddPlayer(V(657, 400), 30, -10, true);
  hero->attackTimer = 1;
  world.Frame();
  hero->attackTimer = 0;
  EXPECT_EQ(early->state, -1);
  EXPECT_EQ(world.Draws()[4], "tomato.png 657 400 0.6 0 0");
  // One already past the burst line bursts in its first frame.
  auto late = world.Spawn<Tomato>(V(602, 100), 0);
  world.Frame();
  EXPECT_EQ(late->state, 2);
  EXPECT_EQ(late->position, V(599, 100));
  // One that reaches the line exactly bursts only once past it.
  auto onTheLine = world.Spawn<Tomato>(V(603, 200), 0);
  world.Frame();
  EXPECT_EQ(onTheLine->position, V(600, 200));
  EXPECT_EQ(onTheLine->state, 1);
  world.Frame();
  EXPECT_EQ(onTheLine->state, 2);
}

TEST(EnemyKinds, WasabiTurnsOnceWithTwoDrawsAngleFirst) {
  struct Case {
    double y;
    double around;
    int32_t mode;
    double ratio;      // of the new speed
    int framesBefore;  // flying level from x 670 until past TransPosX 600
  };
  // Below the middle line it turns around 45 degrees, at or above it -45;
  // in Formula and AirFlow the new speed is times the mode's ratio.
  for (const Case c : {Case{440, 45, Original, 1, 23}, Case{240, -45, Original, 1, 23},
                       Case{440, 45, Formula, 2, 11}, Case{440, 45, AirFlow, 0.5, 46}}) {
    EnemyWorld world(c.mode);
    auto wasabi = world.Spawn<Wasabi>(V(670, c.y));
    wasabi->velocity.y = 0;  // exactly level, so that y stays c.y
    for (int frame = 0; frame < c.framesBefore; ++frame) world.Frame();
    EXPECT_EQ(wasabi->state, 1);
    EXPECT_EQ(wasabi->Angle(), std::atan2(0.0, wasabi->velocity.x) * kRad - 90);
    world.Frame();
    ASSERT_EQ(wasabi->state, 2) << c.mode;
    std::vector<int64_t> maxima;
    for (const kit::Call& call : world.Calls().Named("PlatformRandom")) {
      maxima.push_back(std::get<int64_t>(call.args[0]));
    }
    EXPECT_EQ(maxima, (std::vector<int64_t>{300, 20}));
    // The same two draws from the fixture's seed (nothing drew before).
    kit::SeedPlatformRandom(1234);
    const int r1 = kit::PlatformRandom(300);
    const int r2 = kit::PlatformRandom(20);
    const double theta = (r1 / 10.0 - 15) + c.around;
    const double speed = c.ratio * (r2 / 10.0 + 4);
    EXPECT_EQ(wasabi->BaseSpeed, speed) << c.mode;
    EXPECT_EQ(wasabi->Angle(), theta - 90);
    EXPECT_EQ(wasabi->velocity,
              V(std::cos(theta * kDeg) * speed, -(std::sin(theta * kDeg) * speed)));
    // It turns only once.
    world.Frame();
    EXPECT_TRUE(world.Calls().Named("PlatformRandom").empty());
  }
}

TEST(EnemyKinds, WasabiTurnsOnlyOncePastTransPosX) {
  EnemyWorld world(Original);
  auto wasabi = world.Spawn<Wasabi>(V(603, 300));
  wasabi->velocity = V(-3, 0);
  world.Frame();
  EXPECT_EQ(wasabi->position.x, 600);
  EXPECT_EQ(wasabi->state, 1);
  world.Frame();
  EXPECT_EQ(wasabi->state, 2);
}

TEST(EnemyKinds, KnockedWasabiNeverTurns) {
  EnemyWorld world(Original);
  auto wasabi = world.Spawn<Wasabi>(V(610, 440));
  KnockNextFrame(world, *wasabi);
  world.Frame();
  ASSERT_EQ(wasabi->state, 0);
  wasabi->velocity = V(-3, 0);
  for (int frame = 0; frame < 10; ++frame) world.Frame();
  EXPECT_LT(wasabi->position.x, 600);
  EXPECT_EQ(wasabi->state, 0);
  EXPECT_EQ(wasabi->Angle(), std::atan2(0.0, -3.0) * kRad - 90 + 12);
}

}  // namespace
}  // namespace enemy_test
