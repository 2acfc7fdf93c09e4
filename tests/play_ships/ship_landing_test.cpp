// Ships carrying the player and the enemies that ride them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/ships/base_ship.h"
#include "game/play/ships/base_ship_coast.h"
#include "game/play/ships/base_ship_coast_rev.h"
#include "ships_world.h"

namespace ships_test {
namespace {

std::shared_ptr<Player> NewPlayer(const Vamt::Vect<double>& start) {
  // Without an input it holds no button.
  return std::make_shared<Player>(start, 2, nullptr);
}

// An enemy that rides the ships and moves by its own velocity every frame.
class Rider : public Enemy {
 public:
  Rider(const Vamt::Vect<double>& position, const Vamt::Vect<double>& speed)
      : Enemy(position, 3) {
    velocity = speed;
    mayRideShips = true;
  }
  bool Update() override {
    position += velocity;
    return true;
  }
  void Draw() override {}
};

TEST(ShipLanding, ThePlayerLandsOnAFlatRunDriftsWithTheDeckAndStaysOnIt) {
  ShipsWorld world({.players = true});
  auto player = NewPlayer(Vamt::ScreenCenter());
  world.playerManage->Add(player);
  world.registry->MergePending();
  int landedAt = 0;
  double x = 0;
  for (int tick = 1; tick <= 1200; ++tick) {
    world.Tick();
    ASSERT_TRUE(player->IsAlive()) << tick;
    if (!landedAt && world.Plays("se_landing.wav")) {
      landedAt = tick;
      x = player->position.x;
    } else if (landedAt) {
      // Every pass the deck stands it and carries it 2 pixels left, until
      // the player stops at the left border and the ships pass under it.
      x = std::max(24.0, x - 2);
      ASSERT_EQ(player->position, Vamt::Vect<double>(x, 400 - 30 - 24, 0)) << tick;
    }
  }
  EXPECT_GT(landedAt, 0);
  EXPECT_LT(landedAt, 30);
  EXPECT_EQ(world.Plays("se_landing.wav"), 1);
  EXPECT_FALSE(player->dead);
}

TEST(ShipLanding, TheCabbageOnTheNewestShipRidesIt) {
  ShipsWorld world({});
  // The first Cabbage comes at frame 296, on the ship spawned at 256.
  for (int tick = 1; tick <= 296; ++tick) world.Tick();
  ASSERT_EQ(world.enemyManage->spawns.back().kind, kCabbage);
  ASSERT_EQ(world.enemyManage->spawns.back().frame, 296);
  const auto cabbage = world.enemyManage->GetList().back();
  const auto ship = world.shipManage->GetList().back();
  ASSERT_EQ(cabbage->position.x, ship->position.x);
  const double speedY = cabbage->velocity.y;
  ASSERT_GT(speedY, 0);
  // It falls onto the deck within a few frames; from then on the deck holds
  // it and carries it while it walks along at its own speed.
  for (int tick = 1; tick <= 8; ++tick) world.Tick();
  const double along = cabbage->position.x - ship->position.x;
  for (int tick = 1; tick <= 30; ++tick) {
    world.Tick();
    ASSERT_TRUE(cabbage->IsAlive());
    ASSERT_EQ(cabbage->position.x - ship->position.x, along + tick * cabbage->velocity.x);
    ASSERT_EQ(cabbage->position.y, 400 - 30 - 24 + speedY) << tick;
  }
}

// Where something whose feet are `above` pixels over the surface at x ends
// after one landing call (NaN: not landed); ships at x 500.
struct Landing {
  const char* name;
  int type;
  double shipY;
  double x;
  double surface;
  double above;
  bool player;
  double y;
};

constexpr double kNone = NAN;

const Landing kLandings[] = {
    {"FlatPlayerTenAbove", 1, 400, 440, 370, 10, true, 346},
    {"FlatPlayerOnTheDeck", 1, 400, 440, 370, 0, true, 346},
    {"FlatPlayerBelowTheDeck", 1, 400, 440, 370, -1, true, kNone},
    {"FlatPlayerPastTheEnd", 1, 400, 565, 370, 0, true, kNone},
    {"FlatEnemyFiveAbove", 1, 400, 440, 370, 5, false, 346},
    {"FlatEnemyFiveBelow", 1, 400, 440, 370, -5, false, 346},
    {"FlatEnemySixAbove", 1, 400, 440, 370, 6, false, kNone},
    {"CoastPlayerLowerFlat", 2, 336, 440, 370, 8, true, 346},
    {"CoastPlayerUpperFlat", 2, 336, 560, 306, 8, true, 282},
    {"CoastPlayerRamp", 2, 336, 500, 335.44, 2, true, 310.32},
    {"CoastEnemyRamp", 2, 336, 500, 335.44, 2, false, 310.32},
    {"CoastEnemyLowerFlatTooHigh", 2, 336, 440, 370, 6, false, kNone},
    {"RevPlayerUpperFlat", 3, 400, 440, 370, 8, true, 346},
    {"RevPlayerLowerFlat", 3, 400, 560, 434, 8, true, 410},
    {"RevPlayerRamp", 3, 400, 500, 399.44, 2, true, 373.68},
    {"RevEnemyRamp", 3, 400, 500, 399.44, 2, false, 373.68},
    {"RevEnemyLowerFlat", 3, 400, 560, 434, 5, false, 410},
};

class ShipSurface : public ::testing::TestWithParam<Landing> {};

TEST_P(ShipSurface, LandsWhatReachesIt) {
  const Landing& c = GetParam();
  ShipsWorld world({});
  std::shared_ptr<Ship> ship = ShipGenerator().Generate(c.type, {500, c.shipY, 0});
  ASSERT_TRUE(ship);
  const Vamt::Vect<double> start(c.x, c.surface - c.above - 24, 0);
  Vamt::Vect<double> end;
  if (c.player) {
    auto player = NewPlayer(start);
    ship->LandPlayer(player);
    end = player->position;
    EXPECT_EQ(player->state, std::isnan(c.y) ? 2 : 0);
  } else {
    auto enemy = std::make_shared<Rider>(start, Vamt::Vect<double>());
    ship->LandEnemy(enemy);
    end = enemy->position;
    // Knocked away, it is never landed.
    auto knocked = std::make_shared<Rider>(start, Vamt::Vect<double>());
    knocked->state = 0;
    ship->LandEnemy(knocked);
    EXPECT_EQ(knocked->position, start);
  }
  if (std::isnan(c.y)) {
    EXPECT_EQ(end, start);
  } else {
    EXPECT_EQ(end.x, c.x - 2);
    EXPECT_NEAR(end.y, c.y, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, ShipSurface, ::testing::ValuesIn(kLandings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShipLanding, AFastFallIsCaughtByTheDeck) {
  ShipsWorld world({});
  BaseShip ship({500, 400, 0}, -30);
  auto player = NewPlayer({500, 370 - 30 - 24, 0});
  player->velocity.y = 40;
  ship.LandPlayer(player);
  EXPECT_EQ(player->position.y, 346);
  EXPECT_EQ(player->velocity.y, 0);
  auto enemy = std::make_shared<Rider>(Vamt::Vect<double>(500, 370 - 30 - 24, 0),
                                       Vamt::Vect<double>(0, 40, 0));
  ship.LandEnemy(enemy);
  EXPECT_EQ(enemy->position.y, 346);
  // Not when the step ends short of the deck.
  auto shortFall = std::make_shared<Rider>(Vamt::Vect<double>(500, 370 - 30 - 24, 0),
                                           Vamt::Vect<double>(0, 20, 0));
  ship.LandEnemy(shortFall);
  EXPECT_EQ(shortFall->position.y, 370 - 30 - 24);
}

TEST(ShipLanding, AShipGoesOnceItHasDriftedPastTheLeftEdge) {
  ShipsWorld world({.map = std::nullopt});
  const auto first = world.shipManage->GetList().front();
  for (int tick = 1; tick <= 128; ++tick) world.Tick();
  EXPECT_EQ(first->position.x, -192);
  EXPECT_EQ(world.shipManage->GetList().front(), first);
  world.Tick();
  EXPECT_NE(world.shipManage->GetList().front(), first);
  EXPECT_EQ(world.shipManage->GetList().size(), 6u);
}

}  // namespace
}  // namespace ships_test
