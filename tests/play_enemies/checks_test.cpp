// The circle checks of the six small kinds and the quad checks of Shobon.
#include <gtest/gtest.h>

#include <climits>

#include "enemy_world.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/common_checks.h"
#include "game/play/enemies/macho_checks.h"
#include "game/play/enemies/shobon.h"

namespace enemy_test {
namespace {

enum class Circle { HitByPlayer, HitByEffect, AttackOnPlayer };

struct CircleCase {
  const char* what;
  Circle test;
  int32_t first;   // the player's AttackRange or HitRange, or the effect's radius
  int32_t second;  // the enemy's HitRange or AttackRange
  double offsetX, offsetY;   // from the enemy to the player or effect
  bool contact;
};

TEST(CircleChecks, ContactIsStrictlyWithinTheRadiusSum) {
  const CircleCase cases[] = {
      {"touching at the sum is no hit", Circle::HitByPlayer, 30, 20, 50, 0, false},
      {"one pixel closer hits", Circle::HitByPlayer, 30, 20, 49, 0, true},
      {"diagonal 3-4-5 at the sum", Circle::HitByPlayer, 3, 2, 3, 4, false},
      {"diagonal just inside", Circle::HitByPlayer, 3, 2, 3, 3.99, true},
      {"effect at the sum", Circle::HitByEffect, 50, 20, 0, -70, false},
      {"effect inside", Circle::HitByEffect, 50, 20, 0, -69.5, true},
      {"body at the sum", Circle::AttackOnPlayer, 8, 10, -18, 0, false},
      {"body inside", Circle::AttackOnPlayer, 8, 10, -17, 0, true},
      // A rising player's HitRange of -8 is squared like any other sum.
      {"negative sum, within its size", Circle::AttackOnPlayer, -8, 0, 7, 0, true},
      {"negative sum, at its size", Circle::AttackOnPlayer, -8, 0, 8, 0, false},
      {"ranges at the int limits do not overflow", Circle::HitByPlayer, INT32_MAX, INT32_MAX,
       4e9, 0, true},
      {"negative limits neither", Circle::AttackOnPlayer, INT32_MIN, INT32_MIN, 4e9, 0, true},
  };
  EnemyWorld world(Original);
  auto enemy = world.Spawn<Carrot>(Vamt::Vect<double>(100, 100));
  EnemyHitCheckCommon hit;
  EnemyAttackCheckCommon attack;
  Player player(Vamt::Vect<double>(), 2, nullptr);
  for (const CircleCase& c : cases) {
    const Vamt::Vect<double> at(100 + c.offsetX, 100 + c.offsetY);
    player.position = at;
    bool got = false;
    switch (c.test) {
      case Circle::HitByPlayer:
        player.AttackRange = c.first;
        enemy->HitRange = c.second;
        got = hit.CheckPlayer(*enemy, player);
        break;
      case Circle::HitByEffect:
        enemy->HitRange = c.second;
        got = hit.CheckEffect(*enemy, StillEffect(at, c.first));
        break;
      case Circle::AttackOnPlayer:
        player.HitRange = c.first;
        enemy->AttackRange = c.second;
        got = attack.CheckPlayer(*enemy, player);
        break;
    }
    EXPECT_EQ(got, c.contact) << c.what;
  }
  // The attack check's effect test answers true without looking.
  EXPECT_TRUE(attack.CheckEffect(*enemy, StillEffect(Vamt::Vect<double>(1e6, 1e6), 0)));
}

TEST(QuadChecks, CornersAreOffsetsFromThePictureCentreWithSetZeroMirrored) {
  using V = Vamt::Vect<double>;
  const EnemyHitCheckMacho hit;
  const EnemyAttackCheckMacho attack;
  EXPECT_EQ(hit.Quads()[0][0], (MachoQuad{V(97, -200), V(97, -82), V(-92, -82), V(-92, -200)}));
  EXPECT_EQ(hit.Quads()[1][0], (MachoQuad{V(-79, -200), V(-79, 199), V(84, 199), V(84, -200)}));
  EXPECT_EQ(hit.Quads()[2][2], (MachoQuad{V(50, 62), V(50, 171), V(115, 171), V(115, 62)}));
  EXPECT_EQ(attack.Quads()[0][2], (MachoQuad{V(101, 16), V(101, 153), V(16, 153), V(16, 16)}));
  EXPECT_EQ(attack.Quads()[1][0], (MachoQuad{V(-69, -190), V(-69, 189), V(74, 189), V(74, -190)}));
  for (const auto* check : {&hit.Quads(), &attack.Quads()}) {
    EXPECT_EQ((*check)[0].size(), 3u);
    EXPECT_EQ((*check)[1].size(), 1u);
    EXPECT_EQ((*check)[2].size(), 3u);
  }
}

struct QuadCase {
  const char* what;
  int32_t state;
  bool effect;            // an effect rather than the player
  double offsetX, offsetY;          // from Shobon's position
  int32_t radius;         // the player's AttackRange or the effect's radius
  bool hit, attack;       // the hit check's and the attack check's answers
};

TEST(QuadChecks, ShobonsShapesFollowItsState) {
  const QuadCase cases[] = {
      // Set 1's corners run anticlockwise: deep inside, only its edges count.
      {"waiting, deep inside, far from the edges", 2, false, 0, 0, 30, false, false},
      {"waiting, within reach of the hit quad's left edge", 2, false, -85, 0, 10, true, false},
      {"waiting, within reach of both left edges", 2, false, -75, 0, 10, true, true},
      {"falling, the same point inside set 0", 1, false, 0, 0, 30, true, true},
      {"leaping, the same point", 4, false, 0, 0, 30, true, true},
      {"walking, deep inside set 2's middle quad", 3, false, 15, 40, 20, false, false},
      {"walking, within reach of the hit quad's edge", 3, false, -60, 40, 20, true, false},
      {"knocked away touches nothing", 0, false, -79, 0, 30, false, false},
      {"to be removed touches nothing", -1, false, -79, 0, 30, false, false},
      {"an effect of radius 0 inside set 0", 1, true, 0, 0, 0, true, true},
      {"the same effect inside set 1", 2, true, 0, 0, 0, false, true},
      {"an effect beside the quads", 1, true, 200, 0, 10, false, true},
      // Just within and just beyond reach of the hit set 0's farthest corner
      // (mirrored x1 = 80 and y1 = 2 of its first quad: offset (97, -200)).
      {"falling, a circle that just reaches the farthest corner", 1, false, 97 + 7, -200 - 7, 10,
       true, false},
      {"falling, the same circle a little farther", 1, false, 97 + 8, -200 - 8, 10, false, false},
      {"falling, a player far away", 1, false, 5000, -3000, 30, false, false},
  };
  EnemyWorld world(Original);
  auto shobon = world.Spawn<Shobon>(Vamt::Vect<double>(400, 300));
  Player player(Vamt::Vect<double>(), 2, nullptr);
  // The player's HitRange plays no part in Shobon's checks.
  player.HitRange = 1000;
  for (const QuadCase& c : cases) {
    shobon->state = c.state;
    const Vamt::Vect<double> at(400 + c.offsetX, 300 + c.offsetY);
    if (c.effect) {
      const StillEffect effect(at, c.radius);
      EXPECT_EQ(shobon->hitCheck->CheckEffect(*shobon, effect), c.hit) << c.what;
      EXPECT_EQ(shobon->attackCheck->CheckEffect(*shobon, effect), c.attack) << c.what;
    } else {
      player.position = at;
      player.AttackRange = c.radius;
      EXPECT_EQ(shobon->hitCheck->CheckPlayer(*shobon, player), c.hit) << c.what;
      EXPECT_EQ(shobon->attackCheck->CheckPlayer(*shobon, player), c.attack) << c.what;
    }
  }
}

}  // namespace
}  // namespace enemy_test
