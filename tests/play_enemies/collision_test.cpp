// The collision pass: knock-away and explosion, the enemy's attack on the
// player, the nutrients, the play-history counts, the AirFlow bursts and the
// Formula trail and vanish rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemy_world.h"
#include "game/play/effects/arrange_cabbage_effect.h"
#include "game/play/effects/hero_death_effect.h"
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "game/state/game_context.h"

namespace enemy_test {
namespace {

using V = Vamt::Vect<double>;
using Strings = std::vector<std::string>;

// An enemy that stays where it is put.
template <typename T, typename... Args>
std::shared_ptr<T> Still(EnemyWorld& world, const V& at, Args... args) {
  auto enemy = world.Spawn<T>(at, args...);
  enemy->velocity = V();
  return enemy;
}

// A player that attacks and whose body reaches no enemy of the fixture.
std::shared_ptr<Player> Attacker(EnemyWorld& world, const V& at, bool hero = false) {
  auto player = world.AddPlayer(at, 30, -10, hero);
  player->attackTimer = 1;
  return player;
}

TEST(EnemyHits, KnockedOnlyWithinTheFieldYetNutrientsAlways) {
  struct Case {
    int32_t mode;
    double x;
    bool knocked;
    V velocity;
  };
  const Case cases[] = {
      {Original, -30, false, V()},     {Original, -29.5, true, V(-3, -3)},
      {Original, 670, true, V(-3, -3)}, {Original, 671, false, V()},
      {Formula, 670, true, V(-9, -9)},
  };
  for (const Case& c : cases) {
    EnemyWorld world(c.mode);
    auto carrot = Still<Carrot>(world, V(c.x, 100));
    // At exactly the enemy's x: knocked to the left.
    auto player = Attacker(world, V(c.x, 100));
    world.Frame();
    EXPECT_EQ(carrot->state, c.knocked ? 0 : 1) << c.x;
    EXPECT_EQ(carrot->velocity, c.velocity) << c.x;
    EXPECT_EQ(world.Count("ニンジン撃破"), c.knocked ? 1 : 0) << c.x;
    EXPECT_EQ(world.SoundsPlayed(), c.knocked ? Strings{"se_hit.wav"} : Strings{}) << c.x;
    // Weight 0.5: each nutrient counts five times.
    EXPECT_EQ(player->nutrientSums, (std::array<double, 8>{5, 10, 15, 20, 25, 30, 35, 40}));
    EXPECT_EQ(player->weightSum, 0.5);
  }
}

TEST(EnemyHits, NutrientsAreTheWeightOverATenthTimesEachValueAddedToTheSum) {
  // Values for which Weight * 10, or dividing the value by 0.1, would give
  // other sums in the last bit.
  EnemyWorld world(Original,
                   {{"Carrot", R"({"Energy": {"Cal": 1.7, "Fiber": 0.9, "Weight": 0.3}})"}});
  Still<Carrot>(world, V(100, 100));
  Still<Carrot>(world, V(110, 100));
  auto player = Attacker(world, V(105, 100));
  world.Frame();
  const double w = 0.3 / 0.1;
  EXPECT_EQ(player->nutrientSums[0], w * 1.7 + (w * 1.7 + 0.0));
  EXPECT_EQ(player->nutrientSums[7], w * 0.9 + (w * 0.9 + 0.0));
  EXPECT_EQ(player->nutrientSums[1], 0);
  EXPECT_EQ(player->weightSum, 0.3 + (0.3 + 0.0));
}

TEST(EnemyHits, AnEnemyThatKillsThePlayerIsNotHitByIt) {
  EnemyWorld world(Original);
  auto carrot = Still<Carrot>(world, V(100, 100));
  auto player = world.AddPlayer(V(100, 100), 30, 5);
  player->attackTimer = 1;
  world.Frame();
  EXPECT_TRUE(player->dead);
  EXPECT_TRUE(world.players->playerHit);
  EXPECT_EQ(world.Count("ニンジン被弾"), 1);
  EXPECT_EQ(world.SoundsPlayed(), Strings{"se_death.wav"});
  EXPECT_EQ(carrot->state, 1);
  EXPECT_EQ(world.Count("ニンジン撃破"), 0);
  EXPECT_EQ(player->weightSum, 0);
}

TEST(EnemyHits, WatchingAReplayCountsNothingButPlaysAndFeeds) {
  EnemyWorld world(Original);
  GameContext::Instance().isReplay = true;
  Still<Carrot>(world, V(100, 100));
  auto player = Attacker(world, V(90, 100));
  Still<Carrot>(world, V(300, 100));
  world.AddPlayer(V(300, 100), 0, 5);
  world.Frame();
  GameContext::Instance().isReplay = false;
  EXPECT_EQ(world.SoundsPlayed(), (Strings{"se_hit.wav", "se_death.wav"}));
  EXPECT_EQ(player->weightSum, 0.5);
  EXPECT_TRUE(GameContext::Instance().playHistory->ByCp932Key().empty());
}

TEST(EnemyHits, KnockedAwayNeitherHurtsNorIsHitAgainWhileALaterPhaseDoesBoth) {
  EnemyWorld world(Original);
  // Knocked to the right by the player; the effect on it in the same pass
  // would knock it to the left and count once more.
  auto carrot = Still<Carrot>(world, V(100, 100));
  Attacker(world, V(95, 100));
  world.AddHittingEffect(V(100, 100), 10);
  // After its burst a tomato is still hit, here by an effect to its right.
  auto burst = Still<Tomato>(world, V(300, 100), 0.0);
  burst->state = 2;
  world.AddHittingEffect(V(310, 100), 10);
  world.Frame();
  EXPECT_EQ(carrot->state, 0);
  EXPECT_EQ(carrot->velocity, V(3, -3));
  EXPECT_EQ(world.Count("ニンジン撃破"), 1);
  EXPECT_EQ(burst->state, 0);
  EXPECT_EQ(burst->velocity, V(-3, -3));
  EXPECT_EQ(world.Count("トマト撃破"), 1);
  EXPECT_EQ(world.SoundsPlayed(), (Strings{"se_hit.wav", "se_hit.wav"}));
  // The knocked carrot flies through a body; a burst tomato kills one.
  auto passedThrough = world.AddPlayer(carrot->position + carrot->velocity, 0, 40);
  world.Frame();
  EXPECT_FALSE(passedThrough->dead);
  EXPECT_FALSE(world.players->playerHit);
  EXPECT_EQ(world.Count("ニンジン被弾"), 0);
  auto killer = Still<Tomato>(world, V(500, 300), 0.0);
  killer->state = 2;
  auto killed = world.AddPlayer(V(500, 300), 0, 10);
  world.Frame();
  EXPECT_TRUE(killed->dead);
  EXPECT_EQ(world.Count("トマト被弾"), 1);
}

TEST(EnemyHits, InFateTheHerosHitBurstsAndThePlayerComesFirst) {
  EnemyWorld world(Fate);
  auto player = Attacker(world, V(100, 100));
  auto hero = Attacker(world, V(180, 100), true);
  auto both = Still<Carrot>(world, V(140, 100));
  auto heroOnly = Still<Carrot>(world, V(215, 100));
  world.Frame();
  // Knocked by the player (and counted), so no longer tested against the hero.
  EXPECT_EQ(both->state, 0);
  EXPECT_EQ(both->velocity, V(3, -3));
  EXPECT_EQ(hero->weightSum, 0.5);
  EXPECT_EQ(player->weightSum, 0.5);
  // Burst by the hero: a break effect, the hit sound, no count.
  EXPECT_EQ(heroOnly->state, -1);
  EXPECT_EQ(world.Count("ニンジン撃破"), 1);
  ASSERT_EQ(world.EffectsOf<HeroDeathEffect>().size(), 1u);
  EXPECT_EQ(world.EffectsOf<HeroDeathEffect>()[0]->position, V(215, 100));
  EXPECT_EQ(world.SoundsPlayed(), (Strings{"se_hit.wav", "se_hit.wav"}));
  // Still drawn in the frame it burst; gone from the manager in the next.
  EXPECT_EQ(world.enemies->GetList().size(), 2u);
  world.Frame();
  EXPECT_EQ(world.enemies->GetList().size(), 1u);
}

// A hit beyond the field's edge does nothing to the enemy, except that a
// hero's hit marks it to burst at its next hit, for good.
TEST(EnemyHits, AHerosHitBeyondTheEdgeStillMakesTheNextHitBurst) {
  struct Row {
    const char* what;
    bool heroFirst;  // who strikes at x 680
    int32_t state;   // after the player's hit at x 600
    int64_t count;
    size_t breakEffects;
  };
  const Row rows[] = {
      {"the hero, then the player", true, -1, 0, 1},
      {"the player twice", false, 0, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnemyWorld world(Fate);
    auto carrot = Still<Carrot>(world, V(680, 100));
    auto first = Attacker(world, V(675, 100), row.heroFirst);
    world.Frame();
    ASSERT_EQ(carrot->state, 1);
    EXPECT_TRUE(world.SoundsPlayed().empty());
    first->attackTimer = 0;
    carrot->position = V(600, 100);
    Attacker(world, V(595, 100));
    world.Frame();
    EXPECT_EQ(carrot->state, row.state);
    EXPECT_EQ(world.Count("ニンジン撃破"), row.count);
    EXPECT_EQ(world.EffectsOf<HeroDeathEffect>().size(), row.breakEffects);
    EXPECT_EQ(world.SoundsPlayed(), Strings{"se_hit.wav"});
  }
}

TEST(EnemyHits, EveryKindCountsUnderItsOwnLabel) {
  using Make = std::function<std::shared_ptr<Enemy>(EnemyWorld&, const V&)>;
  struct Case {
    const char* label;
    Make make;
    V hitFrom;  // where the attacking player stands, from the enemy
  };
  const V beside(-5, 0);
  const Case cases[] = {
      {"ニンジン", [](EnemyWorld& w, const V& at) { return Still<Carrot>(w, at); }, beside},
      {"ダイコン", [](EnemyWorld& w, const V& at) { return Still<Radish>(w, at); }, beside},
      {"キャベツ", [](EnemyWorld& w, const V& at) { return Still<Cabbage>(w, at); }, beside},
      {"ナス", [](EnemyWorld& w, const V& at) { return Still<Eggplant>(w, at); }, beside},
      {"トマト", [](EnemyWorld& w, const V& at) { return Still<Tomato>(w, at, 0.0); }, beside},
      {"ワサビ", [](EnemyWorld& w, const V& at) { return Still<Wasabi>(w, at); }, beside},
      // Inside a hit quad, out of reach of the attack quads.
      {"YASAI",
       [](EnemyWorld& w, const V& at) {
         auto shobon = Still<Shobon>(w, at);
         shobon->Accel = 0;
         return shobon;
       },
       V(-90, -195)},
  };
  for (const Case& c : cases) {
    const std::string label = c.label;
    {
      EnemyWorld world(Original);
      auto enemy = c.make(world, V(300, 300));
      auto player = world.AddPlayer(V(300, 300) + c.hitFrom, 1, -10);
      player->attackTimer = 1;
      world.Frame();
      EXPECT_EQ(enemy->state, 0) << label;
      EXPECT_EQ(world.Count(label + "撃破"), 1) << label;
      EXPECT_EQ(world.Count(label + "被弾"), 0) << label;
    }
    {
      EnemyWorld world(Original);
      c.make(world, V(300, 300));
      auto player = world.AddPlayer(V(300, 300), 10, 10);
      world.Frame();
      EXPECT_TRUE(player->dead) << label;
      EXPECT_EQ(world.Count(label + "被弾"), 1) << label;
    }
  }
}

TEST(EnemyHits, InAirFlowEveryHitBurstsButShobonIsOnlyKnocked) {
  EnemyWorld world(AirFlow);
  auto carrot = Still<Carrot>(world, V(100, 100));
  auto shobon = Still<Shobon>(world, V(400, 300));
  shobon->Accel = 0;
  Attacker(world, V(95, 100));
  auto second = world.AddPlayer(V(310, 105), 1, -10);
  second->attackTimer = 1;
  world.Frame();
  EXPECT_EQ(carrot->state, -1);
  EXPECT_EQ(shobon->state, 0);
  EXPECT_EQ(shobon->velocity, V(3, -3));
  EXPECT_EQ(world.Count("ニンジン撃破"), 0);
  EXPECT_EQ(world.Count("YASAI撃破"), 0);
  EXPECT_EQ(world.SoundsPlayed(), (Strings{"se_hit.wav", "se_hit.wav"}));
}

TEST(EnemyHits, AirFlowCabbageProjectileBurstsLaterCabbagesNowAndEarlierOnesNext) {
  EnemyWorld world(AirFlow);
  auto earlier = world.Spawn<Cabbage>(V(400, 260));
  auto hit = world.Spawn<Cabbage>(V(400, 200));
  auto later = world.Spawn<Cabbage>(V(460, 200));
  auto player = Attacker(world, V(360, 200));
  world.Frame();
  EXPECT_EQ(hit->state, -1);
  EXPECT_EQ(later->state, -1);
  EXPECT_EQ(earlier->state, 1);
  const auto projectiles = world.EffectsOf<ArrangeCabbageEffect>();
  ASSERT_EQ(projectiles.size(), 2u);
  EXPECT_EQ(projectiles[0]->position, hit->position);
  // It flies on along the line from the player through the cabbage.
  const ArrangeCabbageEffect away(V(), std::atan2(200.0 - 200.0, 400.0 - 360.0), 4);
  EXPECT_EQ(projectiles[0]->velocity, away.velocity);
  EXPECT_EQ(world.SoundsPlayed(),
            (Strings{"se_front.wav", "se_hit.wav", "se_front.wav", "se_hit.wav"}));
  player->attackTimer = 0;
  world.Frame();
  EXPECT_EQ(earlier->state, -1);
  EXPECT_EQ(world.SoundsPlayed(), (Strings{"se_front.wav", "se_hit.wav"}));
}

TEST(EnemyHits, OutsideAirFlowABurstCabbageLeavesNoProjectile) {
  EnemyWorld world(Fate);
  auto cabbage = Still<Cabbage>(world, V(300, 100));
  Attacker(world, V(290, 100), true);
  world.Frame();
  EXPECT_EQ(cabbage->state, -1);
  EXPECT_TRUE(world.EffectsOf<ArrangeCabbageEffect>().empty());
  EXPECT_EQ(world.SoundsPlayed(), Strings{"se_hit.wav"});
}

TEST(EnemyVanish, APointOnTheBorderCountsAsInside) {
  // The fixture's border: -200 to 900 across, -200 to 700 down.
  struct Case {
    V at;
    bool removed;
  };
  const Case cases[] = {
      {V(-200, 100), false}, {V(-200.5, 100), true}, {V(900, 100), false},
      {V(900.5, 100), true}, {V(100, -200), false},  {V(100, -200.5), true},
      {V(100, 700), false},  {V(100, 700.5), true},
  };
  for (const Case& c : cases) {
    EnemyWorld world(Original);
    auto carrot = Still<Carrot>(world, c.at);
    world.Frame();
    EXPECT_EQ(carrot->state, c.removed ? -1 : 1) << c.at.x << " " << c.at.y;
  }
}

TEST(FormulaTrail, KnockedEnemySpinsAndLeavesATrailEveryThirdFrame) {
  EnemyWorld world(Formula);
  auto carrot = world.Spawn<Carrot>(V(100, 100));
  EXPECT_EQ(carrot->velocity, V(0, 4));  // BaseSpeed times ArrangeARatio
  auto player = Attacker(world, V(95, 104));
  world.Frame();  // frame counter 1: knocked at (100, 104)
  player->attackTimer = 0;
  EXPECT_EQ(carrot->velocity, V(9, -9));
  EXPECT_EQ(carrot->trail.positions[8], V(100, 104));
  world.Frame();
  EXPECT_EQ(carrot->trail.positions[0], V(100, 104));
  world.Frame();  // 3: the first push
  EXPECT_EQ(carrot->position, V(118, 86));
  EXPECT_EQ(carrot->Angle(), 36);
  Strings drawing;
  for (const kit::Call& call : world.Calls().Calls()) {
    if (call.name == "SetDrawBrightness" || call.name == "SetBlendMode") {
      drawing.push_back(call.ToString());
    } else if (call.name == "DrawImageRotated") {
      drawing.push_back("draw");
    }
  }
  Strings expected = {"SetDrawBrightness(200, 30, 30)"};
  for (int alpha = 30; alpha <= 230; alpha += 25) {
    expected.push_back("SetBlendMode(1, " + std::to_string(alpha) + ")");
    expected.push_back("draw");
  }
  expected.insert(expected.end(),
                  {"SetBlendMode(0, 255)", "SetDrawBrightness(255, 255, 255)", "draw"});
  EXPECT_EQ(drawing, expected);
  const Strings draws = world.Draws();
  EXPECT_EQ(draws[0], "carrot_eff.png 100 104 1 0 0");
  EXPECT_EQ(draws[8], "carrot_eff.png 118 86 1 36 0");
  EXPECT_EQ(draws[9], "carrot.png 118 86 1 36 0");
  // Removed once the trail's oldest entry leaves the border, long after the
  // enemy itself has.
  const auto outside = [](const V& p) {
    return p.x < -200 || p.x > 900 || p.y < -200 || p.y > 700;
  };
  int outsideFrames = 0;
  while (carrot->state == 0) {
    world.Frame();
    if (outside(carrot->position)) ++outsideFrames;
    EXPECT_EQ(carrot->state == -1, outside(carrot->trail.positions[8]));
    ASSERT_LT(outsideFrames, 100);
  }
  EXPECT_GT(outsideFrames, 20);
}

TEST(FormulaTrail, StartsAtThePlaceAndAngleOfTheKnock) {
  EnemyWorld world(Formula);
  // A cabbage turns by 5 degrees a frame: 5 when it is knocked in frame 1.
  auto cabbage = world.Spawn<Cabbage>(V(300, 100));
  auto player = Attacker(world, V(290, 101));
  world.Frame();
  player->attackTimer = 0;
  ASSERT_EQ(cabbage->state, 0);
  EXPECT_EQ(cabbage->Angle(), 5 + 12);
  world.Frame();
  world.Frame();  // 3: the first push, at 22 + 12 and 39 + 12 degrees
  EXPECT_EQ(cabbage->trail.angles, (std::array<double, 9>{51, 5, 5, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(cabbage->trail.positions[0], V(316, 83));
  EXPECT_EQ(cabbage->trail.positions[8], V(298, 101));
}

TEST(FormulaTrail, NeverKnockedEnemiesStayButAreNotDrawnOffScreen) {
  EnemyWorld world(Formula);
  auto gone = world.Spawn<Carrot>(V(300, 560));
  auto edge = Still<Carrot>(world, V(100, 495));  // half a picture below the edge
  for (int frame = 0; frame < 100; ++frame) world.Frame();
  EXPECT_GT(gone->position.y, 900);
  EXPECT_EQ(gone->state, 1);
  EXPECT_TRUE(gone->IsAlive());
  EXPECT_EQ(world.Draws(), Strings{"carrot.png 100 495 1 0 0"});

  EnemyWorld original(Original);
  auto removed = original.Spawn<Carrot>(V(300, 560));
  for (int frame = 0; frame < 100; ++frame) original.Frame();
  EXPECT_EQ(removed->state, -1);
}

TEST(FormulaTrail, AnEnemyInPlayStaysWhileItsBorderHoldsTheOrigin) {
  // Wherever it is, an enemy never knocked away is tested at the point
  // (0, 0); a point on the border counts as inside.
  struct Case {
    const char* border;
    bool removed;
  };
  const Case cases[] = {
      {R"({"Left": -200, "Right": 900, "Top": -200, "Bottom": 700})", false},
      {R"({"Left": 0, "Right": 0, "Top": 0, "Bottom": 0})", false},
      {R"({"Left": 0.5, "Right": 900, "Top": -200, "Bottom": 700})", true},
      {R"({"Left": -200, "Right": -0.5, "Top": -200, "Bottom": 700})", true},
      {R"({"Left": -200, "Right": 900, "Top": 0.5, "Bottom": 700})", true},
      {R"({"Left": -200, "Right": 900, "Top": -200, "Bottom": -0.5})", true},
  };
  for (const Case& c : cases) {
    EnemyWorld world(Formula,
                     {{"Carrot", std::string(R"({"VanishBorder": )") + c.border + "}"}});
    auto carrot = Still<Carrot>(world, V(300, 100));
    world.Frame();
    EXPECT_EQ(carrot->state, c.removed ? -1 : 1) << c.border;
  }
}

}  // namespace
}  // namespace enemy_test
