// How each of the six small kinds moves over its first frames, from the
// fixture's property values.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_world.h"
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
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

TEST(EnemyKinds, CarrotFallsAndSpinsOnceKnocked) {
  EnemyWorld world(Original);
  auto carrot = world.Spawn<Carrot>(V(100, -40));
  world.Frame();
  world.Frame();
  EXPECT_EQ(carrot->position, V(100, -36));
  EXPECT_EQ(carrot->angle, 0);
  KnockNextFrame(world, *carrot);
  world.Frame();
  EXPECT_EQ(carrot->state, 0);
  EXPECT_EQ(carrot->velocity, V(3, -3));
  EXPECT_EQ(carrot->angle, 12);
  world.Frame();
  EXPECT_EQ(carrot->position, V(103, -37));
  EXPECT_EQ(carrot->angle, 24);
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
    EXPECT_EQ(radish->angle, std::atan2(vy, 4.0) * kRad - 90) << frame;
  }
  // Knocked away: no gravity, and its angle is the direction of flight plus
  // BreakedRotateAngle, without spinning up.
  KnockNextFrame(world, *radish);
  world.Frame();
  world.Frame();
  const double knocked = std::atan2(-3.0, 3.0) * kRad - 90 + 12;
  EXPECT_EQ(radish->velocity, V(3, -3));
  EXPECT_EQ(radish->angle, knocked);
  world.Frame();
  EXPECT_EQ(radish->angle, knocked);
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
  EXPECT_EQ(cabbage->angle, 10);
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
  EXPECT_EQ(eggplant->angle, 0);
  for (int i = 1; i < 91; ++i) world.Frame();
  EXPECT_EQ(eggplant->angle, std::sin(90 * kDeg) * 25);
  EXPECT_NEAR(eggplant->angle, 25, 1e-9);
  for (int i = 91; i < 271; ++i) world.Frame();
  EXPECT_NEAR(eggplant->angle, -25, 1e-9);
  KnockNextFrame(world, *eggplant);
  world.Frame();
  const double knocked = eggplant->angle;
  world.Frame();
  EXPECT_EQ(eggplant->angle, knocked + 12);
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
}

TEST(EnemyKinds, WasabiTurnsOnceWithTwoDrawsAngleFirst) {
  struct Case {
    double y;
    double around;
  };
  // Below the middle line it turns around 45 degrees, at or above it -45.
  for (const Case c : {Case{440, 45}, Case{240, -45}}) {
    EnemyWorld world(Original);
    auto wasabi = world.Spawn<Wasabi>(V(670, c.y));
    wasabi->velocity.y = 0;  // exactly level, so that y stays c.y
    for (int frame = 1; frame < 24; ++frame) world.Frame();
    EXPECT_EQ(wasabi->state, 1);
    EXPECT_EQ(wasabi->angle, std::atan2(0.0, wasabi->velocity.x) * kRad - 90);
    world.Frame();
    ASSERT_EQ(wasabi->state, 2);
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
    const double speed = r2 / 10.0 + 4;
    EXPECT_EQ(wasabi->BaseSpeed, speed);
    EXPECT_EQ(wasabi->angle, theta - 90);
    EXPECT_EQ(wasabi->velocity,
              V(std::cos(theta * kDeg) * speed, -(std::sin(theta * kDeg) * speed)));
    // It turns only once.
    world.Frame();
    EXPECT_TRUE(world.Calls().Named("PlatformRandom").empty());
  }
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
  EXPECT_EQ(wasabi->angle, std::atan2(0.0, -3.0) * kRad - 90 + 12);
}

}  // namespace
}  // namespace enemy_test
