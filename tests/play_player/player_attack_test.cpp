// The attack button: the normal attack's timing, the press chain and
// self-destruction, and the AirFlow commands (mega crush and rising).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/input_command.h"
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/state/score_data.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Vec = Vamt::Vect<double>;

constexpr const char* kAttacks = "総攻撃回数";
constexpr const char* kSelfDestructions = "総自滅回数";

// The bits of a frame written as keypad directions and Z ("1Z": down-left
// with Z), by the command patterns' own reading of those characters.
int32_t Bits(const std::string& keys) {
  int32_t bits = 0;
  for (int32_t mask : Vamt::InputCommand(keys, 0).masks) bits |= mask;
  return bits;
}

// Frames entered one after the other, the last of them in tick `last`.
Script Entered(int last, const std::vector<std::string>& frames, Script script) {
  int tick = last + 1 - static_cast<int>(frames.size());
  for (const std::string& keys : frames) script[tick++] = Bits(keys);
  return script;
}

// The mega-crush command "13213Z" and the rising command "139713Z", pressed
// in time order (the history is newest first, and the pattern is read from
// its first character on).
Script MegaCrush(int last, Script script = {}) {
  return Entered(last, {"Z", "3", "1", "2", "3", "1Z"}, std::move(script));
}
Script Rising(int last, Script script = {}) {
  return Entered(last, {"Z", "3", "1", "7", "9", "3", "1Z"}, std::move(script));
}

class PlayerAttack : public PlayerWorld {};

// A normal attack started in tick t: strikes through t + 28, seals through
// t + 58, ends at t + 59; its effect follows the player; the next press is
// taken from t + 60 on.
TEST_F(PlayerAttack, NormalAttackTiming) {
  const int t = 5;
  for (int second : {t + 59, t + 60}) {
    SCOPED_TRACE(second - t);
    Restart();
    AddDeck(240);
    auto player = AddPlayer(Held(kit::kPadRight, t + 1, t + 40, Presses({t, second})));
    Ticks(t);
    EXPECT_EQ(player->attackTimer, 0);
    Tick();
    const auto added = NewEffects<PlayerAttackEffect>();
    ASSERT_EQ(added.size(), 1u);
    const auto effect = added.front();
    EXPECT_EQ(player->currentAttackEffect, effect);
    EXPECT_EQ(effect->position, player->position);
    EXPECT_EQ(effect->scale, kEnhanceRate);
    EXPECT_EQ(History(kAttacks), 1);
    for (int tick = t; tick < second; ++tick) {
      if (tick > t) Tick();
      const int n = tick - t;
      EXPECT_EQ(player->attackTimer, n <= 28 ? 29 - n : 0) << n;
      EXPECT_EQ(effect->state, n <= 28 ? 1 : n <= 58 ? 2 : 3) << n;
      EXPECT_EQ(effect->position, player->position) << n;
    }
    EXPECT_GT(player->position.x, 320 + 100);  // it ran, and the effect with it
    Tick();
    const bool taken = second == t + 60;
    EXPECT_EQ(NewEffects<PlayerAttackEffect>().size(), taken ? 1u : 0u);
    EXPECT_EQ(player->attackTimer, taken ? 29 : 0);
    EXPECT_EQ(History(kAttacks), taken ? 2 : 1);
    EXPECT_EQ(player->pressChainCount, 0);
  }
}

// Each press within 14 frames of the one before continues the chain; the
// seventh such press destroys the player in the same frame.
TEST_F(PlayerAttack, PressChains) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    std::vector<int> chains;  // after each press
    int attacks;
    bool destroyed;
  };
  const Case cases[] = {
      {"7 presses 14 apart", {10, 24, 38, 52, 66, 80, 94}, {0, 1, 2, 3, 4, 5, 6}, 2, true},
      {"15 apart", {10, 25}, {0, 0}, 1, false},
      {"in the cooldown", {10, 20}, {0, 1}, 1, false},
      {"6 presses, then a pause", {10, 24, 38, 52, 66, 80, 100}, {0, 1, 2, 3, 4, 5, 0}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AddDeck(240);
    auto player = AddPlayer(Presses(c.presses));
    int tick = 0;
    for (size_t i = 0; i < c.presses.size(); ++i) {
      for (; tick <= c.presses[i]; ++tick) Tick();
      EXPECT_EQ(player->pressChainCount, c.chains[i]) << c.presses[i];
      const bool last = i + 1 == c.presses.size();
      EXPECT_EQ(player->dead, last && c.destroyed) << c.presses[i];
    }
    EXPECT_EQ(SoundsOfTick(),
              c.destroyed ? std::vector<std::string>{"selfkill.wav"} : std::vector<std::string>{});
    EXPECT_EQ(players_->playerHit, c.destroyed);
    EXPECT_EQ(History(kSelfDestructions), c.destroyed ? 1 : 0);
    EXPECT_EQ(History(kAttacks), c.attacks);
    Tick();
    EXPECT_EQ(players_->GetList().size(), c.destroyed ? 0u : 1u);
  }
}

TEST_F(PlayerAttack, MegaCrushThreeTimesThenSelfDestruction) {
  StartRun(AirFlow);
  const int lasts[] = {15, 85, 155, 225};
  Script script;
  for (int last : lasts) script = MegaCrush(last, script);
  auto player = AddPlayer(script);
  int tick = 0;
  for (int use = 0; use < 4; ++use) {
    SCOPED_TRACE(use);
    for (; tick <= lasts[use]; ++tick) Tick();
    if (use < 3) {
      const auto crush = NewEffects<HeroFinalAttackEffect>();
      ASSERT_EQ(crush.size(), 1u);
      EXPECT_EQ(crush.front()->position, player->position);
      EXPECT_EQ(crush.front()->DrawLayer(), 4);
      EXPECT_EQ(SoundsOfTick(), std::vector<std::string>{"se_megacrush.wav"});
      EXPECT_EQ(player->megaCrushCharges, 2 - use);
      EXPECT_EQ(player->commandLock, 29u);
      EXPECT_FALSE(player->dead);
      // The Z that opens each command started a normal attack; the crush
      // counts as one more.
      EXPECT_EQ(History(kAttacks), 2 * (use + 1));
    } else {
      EXPECT_TRUE(NewEffects<HeroFinalAttackEffect>().empty());
      EXPECT_EQ(SoundsOfTick(), std::vector<std::string>{"selfkill.wav"});
      EXPECT_TRUE(player->dead);
      EXPECT_TRUE(players_->playerHit);
      EXPECT_EQ(History(kSelfDestructions), 1);
      EXPECT_EQ(History(kAttacks), 7);
    }
  }
}

// Within the 30 frames after a mega crush the command is not asked: the
// press is a normal attack (here the cooldown of an earlier attack has just
// run out).
TEST_F(PlayerAttack, ACommandDuringTheLockIsANormalAttack) {
  StartRun(AirFlow);
  auto player = AddPlayer(MegaCrush(62, MegaCrush(35, Presses({0}))));
  Ticks(36);
  EXPECT_EQ(player->megaCrushCharges, 2);
  Ticks(27);
  EXPECT_EQ(player->commandLock, 2u);
  EXPECT_TRUE(NewEffects<HeroFinalAttackEffect>().empty());
  EXPECT_EQ(NewEffects<PlayerAttackEffect>().size(), 1u);
  EXPECT_EQ(player->megaCrushCharges, 2);
  EXPECT_EQ(player->attackTimer, 29);
}

TEST_F(PlayerAttack, OutsideAirFlowTheCommandsAreNeverAsked) {
  for (int32_t mode : {Original, Formula}) {
    Restart();
    StartRun(mode);
    AddDeck(240);
    auto player = AddPlayerWithCommands(Rising(70, MegaCrush(6)));
    Ticks(71);
    EXPECT_EQ(player->megaCrushCharges, 3);
    EXPECT_NE(player->state, Player::kRising);
    EXPECT_EQ(player->HitRange, kHitRange);
    EXPECT_EQ(History(kAttacks), 2);  // the presses at 1 and 64 (70 was in its cooldown)
  }
}

// A player that starts rising at y = 240 is at 240 - 0.075 n (n + 1) after
// n frames and destroys itself in the 62nd, which ends the run.
TEST_F(PlayerAttack, RisingEndsTheRun62FramesLater) {
  StartRun(AirFlow);
  const int start = 10;
  auto player = AddPlayer(Presses({start + 20}, Rising(start)));
  Ticks(start + 1);
  ASSERT_EQ(player->state, Player::kRising);
  EXPECT_EQ(player->HitRange, -8);
  EXPECT_EQ(player->velocity, Vec(0, 0, 0));
  for (const auto& at : player->trail) EXPECT_EQ(at, player->position);
  const int attacks = static_cast<int>(History(kAttacks));
  const int32_t chain = player->pressChainCount;
  player->position = {320, 240, 0};
  for (int n = 1; n <= 61; ++n) {
    Tick();
    ASSERT_FALSE(player->dead) << n;
    EXPECT_NEAR(player->position.y, 240 - 0.075 * n * (n + 1), 1e-9) << n;
  }
  // Presses while rising are ignored, also by the chain; the trail follows.
  EXPECT_EQ(History(kAttacks), attacks);
  EXPECT_EQ(player->pressChainCount, chain);
  EXPECT_EQ(player->state, Player::kRising);
  EXPECT_LT(player->trail[0].y, player->trail[1].y);
  Tick();
  EXPECT_TRUE(player->dead);
  EXPECT_TRUE(players_->playerHit);
  EXPECT_EQ(SoundsOfTick(), std::vector<std::string>{"selfkill.wav"});
  EXPECT_EQ(History(kSelfDestructions), 1);
  Tick();
  EXPECT_TRUE(players_->GetList().empty());
}

TEST_F(PlayerAttack, WatchingCountsNoAttackAndNoSelfDestruction) {
  context().isReplay = true;
  AddDeck(240);
  auto player = AddPlayer(Presses({10, 24, 38, 52, 66, 80, 94}));
  Ticks(95);
  EXPECT_TRUE(player->dead);
  EXPECT_EQ(History(kAttacks), 0);
  EXPECT_EQ(History(kSelfDestructions), 0);
}

}  // namespace
}  // namespace player_test
