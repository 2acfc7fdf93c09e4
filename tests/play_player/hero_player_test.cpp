// The Fate hero: its own reach, its time limit and departure, its landing
// with aura and summon circle, and the player manager's rule that a hit
// ends every player.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/play/effects/hero_death_effect.h"
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/state/score_data.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Vec = Vamt::Vect<double>;

class Hero : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    StartRun(Fate);
  }
};

TEST_F(Hero, TakesItsReachAndPictureScaleFromItsOwnRecord) {
  auto hero = AddHero(100);
  EXPECT_EQ(hero->EnhanceRate, kHeroEnhanceRate);
  EXPECT_EQ(hero->AttackRange, kHeroAttackRange);
  EXPECT_EQ(hero->HitRange, kHitRange);
  EXPECT_EQ(hero->AirSpeed, Vec(kAirSpeedX, kAirSpeedY, 0));
  EXPECT_FALSE(hero->CanBeHurt());
  EXPECT_FALSE(hero->auraOn);
}

// With a limit of L frames the hero leaves in the run's L-th frame (counter
// 51200 + L), at once if the limit is already reached; limits from a
// crafted replay do not overflow the comparison.
TEST_F(Hero, LeavesWithItsFinalAttackWhenItsTimeIsUp) {
  struct Case {
    int64_t limit;
    int leavesInTick;  // 1-based; 0: not within 40 ticks
  };
  for (const Case& c : {Case{30, 30}, Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{INT32_MIN, 1},
                        Case{INT32_MAX, 0}, Case{INT64_MIN, 1}, Case{INT64_MAX, 0}}) {
    SCOPED_TRACE(c.limit);
    Restart();
    StartRun(Fate);
    AddDeck(300);
    auto player = AddPlayer();
    auto hero = AddHero(c.limit);
    for (int tick = 1; tick <= 40; ++tick) {
      const Vec at = hero->position;
      Tick();
      if (tick < c.leavesInTick || c.leavesInTick == 0) {
        ASSERT_FALSE(hero->dead) << tick;
        continue;
      }
      if (tick > c.leavesInTick) break;
      EXPECT_EQ(Counter(), kCounterOffset + tick);
      const auto finalAttack = NewEffects<HeroFinalAttackEffect>();
      const auto breakEffect = NewEffects<HeroDeathEffect>();
      ASSERT_EQ(finalAttack.size(), 1u);
      ASSERT_EQ(breakEffect.size(), 1u);
      EXPECT_EQ(finalAttack.front()->position, at);
      EXPECT_EQ(breakEffect.front()->position, at);
      EXPECT_EQ(finalAttack.front()->DrawLayer(), 4);
      EXPECT_EQ(breakEffect.front()->DrawLayer(), 4);
      EXPECT_EQ(SoundsOfTick(), std::vector<std::string>{"se_megacrush.wav"});
      EXPECT_EQ(players_->GetList(), std::list<std::shared_ptr<Player>>{player});
      EXPECT_FALSE(players_->playerHit);
    }
    EXPECT_FALSE(player->dead);
  }
}

// Invisible until its first landing; then "se_front.wav" and
// "se_landing.wav", the aura from then on under a half-transparent body,
// and the summon circle for ten frames, during which the body is opaque;
// the same sounds and circle at every later landing.
TEST_F(Hero, ShowsItselfFromItsFirstLanding) {
  AddDeck(300);
  auto hero = AddHero(100000);
  int tick = 0;
  for (; SoundsOfTick().empty(); ++tick) {
    ASSERT_LT(tick, 60);
    if (tick > 0) {
      EXPECT_EQ(DrawsOfTick(), std::vector<std::string>{"Blend(0,255)"}) << tick;
    }
    Tick();
  }
  EXPECT_EQ(SoundsOfTick(), (std::vector<std::string>{"se_front.wav", "se_landing.wav"}));
  EXPECT_TRUE(hero->auraOn);
  ASSERT_EQ(hero->position, Vec(320, 300, 0));
  const std::string aura = "Cell(active_attack_eff.bmp,320,290)";
  const std::string body = "Cell(player.png,320,300)";
  for (int c = 1; c <= 11; ++c) {
    SCOPED_TRACE(c);
    if (c > 1) Tick();
    std::vector<std::string> expected = {"Blend(2,128)", aura, "Blend(1,128)"};
    if (c <= 10) {
      const int rise = c * (c + 6);
      expected.push_back("Blend(2," + std::to_string(255 - 25 * c) + ")");
      expected.push_back("Stretch(hero_summon.png," + std::to_string(320 - 72 + 9 * c) + "," +
                         std::to_string(300 - 103 - rise) + "," + std::to_string(320 + 72 - 9 * c) +
                         "," + std::to_string(300 + 41 + rise) + ")");
      expected.push_back("Blend(0,255)");
    }
    expected.insert(expected.end(), {body, "Blend(0,255)"});
    EXPECT_EQ(DrawsOfTick(), expected);
  }
  EXPECT_TRUE(SoundsOfTick().empty());

  // Off the deck and back: every landing shows the circle and plays both.
  hero->position.y = 280;
  for (tick = 0; SoundsOfTick().empty(); ++tick) {
    ASSERT_LT(tick, 60);
    Tick();
  }
  EXPECT_EQ(SoundsOfTick(), (std::vector<std::string>{"se_front.wav", "se_landing.wav"}));
  EXPECT_EQ(hero->summonCircleFrame, 1);
}

// An enemy's hit sets the player-hit flag: both players are marked dead in
// that frame (the hero's aura still shows, its body not), both leave in the
// next, the hero with its break effect but no final attack, and the flag
// stays set.
TEST_F(Hero, AHitOnThePlayerEndsTheHeroToo) {
  AddDeck(300);
  auto player = AddPlayer(Presses({40}));
  auto hero = AddHero(100000);
  Ticks(41);
  ASSERT_TRUE(hero->auraOn);
  ASSERT_EQ(player->attackTimer, 29);
  const auto attack = player->currentAttackEffect;
  players_->playerHit = true;
  // The players draw first (the effects lie above them): the hero's aura,
  // and neither body.
  const std::vector<std::string> auraOnly = {"Blend(2,128)", "Cell(active_attack_eff.bmp,320,290)",
                                             "Blend(1,128)", "Blend(0,255)"};
  const auto playersDrew = [this](size_t count) {
    const auto draws = DrawsOfTick();
    return std::vector<std::string>(draws.begin(), draws.begin() + std::min(count, draws.size()));
  };
  const auto drewBody = [this] {
    for (const std::string& draw : DrawsOfTick()) {
      if (draw.find("player.png") != std::string::npos) return true;
    }
    return false;
  };
  Tick();
  EXPECT_TRUE(player->dead);
  EXPECT_TRUE(hero->dead);
  EXPECT_EQ(playersDrew(auraOnly.size()), auraOnly);
  EXPECT_FALSE(drewBody());
  Tick();
  EXPECT_TRUE(players_->GetList().empty());
  EXPECT_EQ(attack->state, 3);
  EXPECT_EQ(NewEffects<HeroDeathEffect>().size(), 1u);
  EXPECT_TRUE(NewEffects<HeroFinalAttackEffect>().empty());
  EXPECT_TRUE(SoundsOfTick().empty());
  EXPECT_EQ(playersDrew(auraOnly.size()), auraOnly);
  EXPECT_FALSE(drewBody());
  EXPECT_TRUE(players_->playerHit);
  Tick();
  EXPECT_NE(playersDrew(auraOnly.size()), auraOnly);
  EXPECT_FALSE(drewBody());
}

// The hero's replayed presses follow the player's rules: its press chain
// destroys it, and through the flag the player in the same frame.
TEST_F(Hero, TheHerosSelfDestructionEndsThePlayer) {
  AddDeck(300);
  auto player = AddPlayer();
  auto hero = AddHero(100000, Presses({40, 54, 68, 82, 96, 110, 124}));
  Ticks(125);
  EXPECT_TRUE(hero->dead);
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(SoundsOfTick(), std::vector<std::string>{"selfkill.wav"});
  EXPECT_EQ(History("総攻撃回数"), 2);
  EXPECT_EQ(History("総自滅回数"), 1);
  Tick();
  EXPECT_TRUE(players_->GetList().empty());
}

}  // namespace
}  // namespace player_test
