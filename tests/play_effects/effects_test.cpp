#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/effects/arrange_cabbage_effect.h"
#include "game/play/effects/hero_death_effect.h"
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/play/effects/player_death_effect.h"
#include "game/state/game_context.h"
#include "play_effects/effects_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Vamt::Vect;

constexpr int kEffectLayer = 4;

TEST_F(EffectsTest, AttackEffectDrawsByTheStateThePlayerSets) {
  auto effect = Add(std::make_shared<PlayerAttackEffect>(Vect<double>(100.7, 200.2), kEffectLayer));
  effect->scale = 1.5;
  struct Case {
    int32_t state;
    int32_t counter;
    Lines drawn;
    bool alive;
  };
  const Case cases[] = {
      {1, 90,
       {"cell shield.png 100 200 src 0 0 scale 1.5 deg 0", "image flash.png 100 200 scale 1 deg 90 flip 0"},
       true},
      // The flash turns with the run's counter; the shield moves on a cell
      // every six frames.
      {1, 91,
       {"cell shield.png 100 200 src 0 0 scale 1.5 deg 0", "image flash.png 100 200 scale 1 deg 91 flip 0"},
       true},
      {2, 92, {"image seal.png 100 200 scale 1 deg 0 flip 0"}, true},
      {3, 93, {}, false},
  };
  for (const Case& c : cases) {
    effect->state = c.state;
    GameContext::Instance().current->score = c.counter;
    screen_.Clear();
    effect->Draw();
    EXPECT_EQ(screen_.Drawn(), c.drawn) << "state " << c.state;
    EXPECT_EQ(effect->Update(), c.alive) << "state " << c.state;
  }
}

TEST_F(EffectsTest, AttackEffectEndsInTheUpdateAfterThePlayerSetsDone) {
  auto effect = Add(std::make_shared<PlayerAttackEffect>(Vect<double>(10, 10), kEffectLayer));
  Frame();
  EXPECT_EQ(effects_->GetList().size(), 1u);
  effect->state = PlayerAttackEffect::kDone;
  Frame();
  EXPECT_TRUE(effects_->GetList().empty());
}

// Frames of the run in which each kind of one-loop effect shows a cell, and
// the frame whose update takes it out of the manager.
TEST_F(EffectsTest, ExplosionAndBreakShowOneLoopAndEnd) {
  struct Case {
    const char* name;
    std::shared_ptr<Effect> effect;
    int cells;
    int interval;
    int cellWidth;
    int columns;
    bool additive;
  };
  Case cases[] = {
      {"explosion", std::make_shared<PlayerDeathEffect>(Vect<double>(50, 60), kEffectLayer), 6, 4, 96, 6,
       false},
      {"break", std::make_shared<HeroDeathEffect>(Vect<double>(50, 60), kEffectLayer), 16, 1, 64, 8, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Add(c.effect);
    Lines cellsDrawn;
    int endFrame = 0;
    for (int frame = 1; frame <= 200 && endFrame == 0; ++frame) {
      screen_.Clear();
      Frame();
      if (effects_->GetList().empty()) endFrame = frame;
      const Lines drawn = screen_.Drawn();
      if (c.additive) {
        // Every draw, the last one that shows nothing included, is wrapped
        // in the additive blend.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn.front(), "blend 2 255");
        EXPECT_EQ(drawn.back(), "blend 0 255");
      }
      for (const std::string& line : screen_.Drawn("cell")) cellsDrawn.push_back(line);
    }
    const int shown = c.cells * c.interval;
    ASSERT_EQ(cellsDrawn.size(), static_cast<size_t>(shown));
    for (int i = 0; i < shown; ++i) {
      const int cell = i / c.interval;
      const std::string src = std::to_string(c.cellWidth * (cell % c.columns)) + " " +
                              std::to_string(c.cellWidth * (cell / c.columns));
      EXPECT_NE(cellsDrawn[static_cast<size_t>(i)].find(" src " + src + " "), std::string::npos)
          << cellsDrawn[static_cast<size_t>(i)];
    }
    // Drawn in frames 1..shown, state set to done by the draw of the next
    // frame, ended by the update after it.
    EXPECT_EQ(endFrame, shown + 2);
  }
}

TEST_F(EffectsTest, FinalAttackClearsTheEnemiesAtItsFirstAndFiftySecondUpdate) {
  auto effect = Add(std::make_shared<HeroFinalAttackEffect>(Vect<double>(300, 200), kEffectLayer));
  EXPECT_EQ(effect->hitRadius, 0);
  EXPECT_FALSE(effect->canHitEnemies);
  std::vector<int> clearFrames;
  int endFrame = 0;
  for (int frame = 1; frame <= 200 && endFrame == 0; ++frame) {
    Frame();
    if (enemies_->clearRequested) clearFrames.push_back(frame);
    if (!effect->IsAlive()) endFrame = frame;
  }
  EXPECT_EQ(clearFrames, (std::vector<int>{1, 52}));
  EXPECT_EQ(endFrame, 103);
  EXPECT_EQ(effect->counter, 1030);
  EXPECT_TRUE(effects_->GetList().empty());
}

TEST_F(EffectsTest, FinalAttackWithoutAnEnemyManagerStillRunsItsCourse) {
  mediator_->enemyManage.reset();
  HeroFinalAttackEffect effect(Vect<double>(0, 0), kEffectLayer);
  effect.SetMediator(mediator_);
  int updates = 1;
  while (effect.Update()) ++updates;
  EXPECT_EQ(updates, 103);
}

// A picture under an alpha of 0 is not drawn at all.
TEST_F(EffectsTest, FinalAttackFlashFadesAfterHalfItsLifeAndTheBurstBeforeIt) {
  HeroFinalAttackEffect effect(Vect<double>(300, 200), kEffectLayer);
  GameContext::Instance().current->score = 1;  // five rays are shown at frame 1
  const std::string flash = "image white.png 320 240 scale 1 deg 0 flip 0";
  const auto burst = [](const char* scale) {
    return std::string("image final_attack0.png 300 200 scale ") + scale + " deg 0 flip 0";
  };
  struct Case {
    int32_t counter;
    Lines drawn;  // without the rays
  };
  const Case cases[] = {
      {0, {"blend 1 255", flash, "blend 1 255", burst("0"), "blend 0 255"}},
      {250, {"blend 1 255", flash, "blend 1 255", burst("9.80392"), "blend 0 255"}},
      {300, {"blend 1 255", flash, "blend 1 210", burst("11.7647"), "blend 0 255"}},
      {500, {"blend 1 255", flash, "blend 1 10", burst("19.6078"), "blend 0 255"}},
      {510, {"blend 1 255", flash, "blend 1 0", "blend 0 255"}},
      {700, {"blend 1 160", flash, "blend 1 0", "blend 0 255"}},
      {1010, {"blend 1 5", flash, "blend 1 0", "blend 0 255"}},
      {1020, {"blend 1 0", "blend 1 0", "blend 0 255"}},
      {1030, {"blend 1 0", "blend 1 0", "blend 0 255"}},  // the draw after the last update
  };
  for (const Case& c : cases) {
    effect.counter = c.counter;
    screen_.Clear();
    effect.Draw();
    Lines drawn;
    size_t rays = 0;
    for (const std::string& line : screen_.Drawn()) {
      if (line.find("final_attack1.png") != std::string::npos) {
        ++rays;
      } else {
        drawn.push_back(line);
      }
    }
    EXPECT_EQ(drawn, c.drawn) << c.counter;
    EXPECT_EQ(rays, c.counter < 510 ? 5u : 0u) << c.counter;
  }
}

TEST_F(EffectsTest, FinalAttackRaysBlinkOutOfStep) {
  HeroFinalAttackEffect effect(Vect<double>(300, 200), kEffectLayer);
  struct Case {
    int32_t frame;
    Lines rays;  // the angles of the rays drawn, in ray order
  };
  const Case cases[] = {
      // frame mod 3 = 0: rays 1, 2, 4, 5.
      {300, {"-1750", "-2150", "1910", "1420"}},
      // frame mod 3 = 1: rays 0, 1, 3, 4, 6.
      {301, {"1535", "-1756", "2287", "1915.5", "-1445.8"}},
      // frame mod 3 = 2: rays 0, 2, 3, 5, 6.
      {302, {"1540", "-2165", "2294", "1428", "-1451.6"}},
  };
  for (const Case& c : cases) {
    GameContext::Instance().current->score = c.frame;
    screen_.Clear();
    effect.Draw();
    Lines rays;
    for (const std::string& line : screen_.Drawn("image")) {
      if (line.find("final_attack1.png") == std::string::npos) continue;
      const size_t at = line.find(" deg ");
      rays.push_back(line.substr(at + 5, line.find(" flip") - at - 5));
    }
    EXPECT_EQ(rays, c.rays) << "frame " << c.frame;
  }
}

TEST_F(EffectsTest, CabbageProjectileFliesStraightOnUntilItLeavesTheField) {
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    Vect<double> start;
    double radians;
    int aliveUpdates;  // updates that return true
    const char* drawAngle;
  };
  const Case cases[] = {
      {"right", {320, 200}, 0.0, 63, "-90"},     // x 704 is past 700
      // The factor to degrees is 180/pi in single precision: a quarter turn
      // comes out 1.25e-6 degrees over.
      {"down", {320, 200}, pi / 2, 56, "1e-06"},  // y 542 is past 540
      {"left", {0, 100}, pi, 10, "90"},          // x -66 is past -60
      {"up", {100, 0}, -pi / 2, 10, "-180"},     // y -66 is past -60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArrangeCabbageEffect effect(c.start, c.radians, kEffectLayer);
    EXPECT_EQ(effect.hitRadius, 50);
    EXPECT_TRUE(effect.canHitEnemies);
    screen_.Clear();
    effect.Draw();
    const Lines drawn = screen_.Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], "blend 2 255");
    EXPECT_NE(drawn[1].find(std::string("scale 1 deg ") + c.drawAngle), std::string::npos)
        << drawn[1];
    EXPECT_EQ(drawn[2], "blend 0 255");
    int alive = 0;
    while (effect.Update()) ++alive;
    EXPECT_EQ(alive, c.aliveUpdates);
  }
  ArrangeCabbageEffect right(Vect<double>(320, 200), 0.0, kEffectLayer);
  right.Update();
  EXPECT_EQ(right.position, Vect<double>(326, 200));
}

TEST_F(EffectsTest, NonFinitePositionsAreNeverDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  PlayerAttackEffect attack(Vect<double>(nan, 0), kEffectLayer);
  HeroFinalAttackEffect finalAttack(Vect<double>(0, inf), kEffectLayer);
  PlayerDeathEffect explosion(Vect<double>(-inf, 0), kEffectLayer);
  ArrangeCabbageEffect cabbage(Vect<double>(nan, nan), 0.0, kEffectLayer);
  HeroDeathEffect breakEffect(Vect<double>(0, nan), kEffectLayer);
  attack.Draw();
  finalAttack.Draw();
  cabbage.Draw();
  // An explosion or a break with no place to be shown lasts as long as one
  // that is seen: over after the frame that follows its loop.
  struct Case {
    const char* name;
    Effect& effect;
    int shownFrames;
  };
  const Case cases[] = {{"explosion", explosion, 24}, {"break", breakEffect, 16}};
  for (const Case& c : cases) {
    for (int frame = 1; frame <= c.shownFrames; ++frame) {
      c.effect.Draw();
      ASSERT_TRUE(c.effect.Update()) << c.name << " frame " << frame;
    }
    c.effect.Draw();
    EXPECT_FALSE(c.effect.Update()) << c.name;
  }
  // Only the final attack's flash, which is drawn at the screen's centre.
  EXPECT_EQ(screen_.Drawn("image"), (Lines{"image white.png 320 240 scale 1 deg 0 flip 0"}));
  EXPECT_TRUE(screen_.Drawn("cell").empty());
  // A projectile with no place leaves the field.
  EXPECT_FALSE(cabbage.Update());
}

}  // namespace
