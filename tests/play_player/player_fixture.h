// A run's world for the player tests, without the scene: the recording back
// end, a game context with fixture properties, sounds and images, a registry
// with the player and effect managers joined by a mediator, a counter that
// advances the run's frame counter as the display does, and an optional deck
// that catches players as a ship does. Inputs are replayed from scripts of
// per-frame button bits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/general_obj_manage.h"
#include "framework/replay_input.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/player/hero_player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace player_test {

// Fixture property values ("Player" and "HeroPlayer").
inline constexpr double kEnhanceRate = 0.875;
inline constexpr double kFallAccelX = 0.25;
inline constexpr double kFallAccelY = 0.5;
inline constexpr double kAirSpeedX = 3;
inline constexpr double kAirSpeedY = 2;
inline constexpr double kRunSpeedX = 4;
inline constexpr double kRunHighSpeedX = 10;
inline constexpr int kAttackRange = 40;  // 40.9 in the file
inline constexpr int kHitRange = 8;      // 8.7 in the file
inline constexpr double kHeroEnhanceRate = 1.25;
inline constexpr int kHeroAttackRange = 64;  // 64.5 in the file

// Per-frame bits by 0-based tick; ticks not listed hold nothing.
using Script = std::map<int, int32_t>;

// Z pressed for one tick at each of the ticks.
inline Script Presses(const std::vector<int>& ticks, Script script = {}) {
  for (int tick : ticks) script[tick] |= kit::kPadZ;
  return script;
}

// The bits held in every tick from `first` up to, not including, `end`.
inline Script Held(int32_t bits, int first, int end, Script script = {}) {
  for (int tick = first; tick < end; ++tick) script[tick] = bits;
  return script;
}

class PlayerWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh world, for each row of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  // Starts the run: the mode, the counter at its start value.
  void StartRun(int32_t mode);
  // The player at the screen centre, driven by the script (in AirFlow with
  // the 60-frame history and the nine commands, as the scene sets it up).
  std::shared_ptr<Player> AddPlayer(const Script& script = {});
  // The same with the history and the commands in any mode.
  std::shared_ptr<Player> AddPlayerWithCommands(const Script& script);
  std::shared_ptr<HeroPlayer> AddHero(int64_t timeLimit, const Script& script = {});
  // A deck at this height: every player at or below it is put on it and
  // stands (state 0), updated before the players as ships are.
  void AddDeck(double y);

  // One tick as the scene runs it: the inputs, the update pass, the draw
  // pass. The kit call log holds only this tick's calls afterwards.
  void Tick();
  void Ticks(int count);
  // The first part of a tick: every input's update.
  void UpdateInputs();

  // The sound effects played in the last tick, by key, in order.
  std::vector<std::string> SoundsOfTick() const;
  // The drawing calls of the last tick in short form: "Blend(1,128)",
  // "Bright(30,30,255)", "Cell(player.png,x,y)", "Stretch(key,x1,y1,x2,y2)".
  std::vector<std::string> DrawsOfTick() const;
  // Effects of kind T that the last tick added.
  template <typename T>
  std::vector<std::shared_ptr<T>> NewEffects() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& effect : effects_->GetList()) {
      if (before_.count(effect.get())) continue;
      if (auto kind = std::dynamic_pointer_cast<T>(effect)) out.push_back(kind);
    }
    return out;
  }

  int64_t History(const char* key) const { return context().playHistory->Count(key); }
  int32_t Counter() const { return context().current->score; }
  static GameContext& context() { return GameContext::Instance(); }

  kit::test::RecordingBackend* backend_ = nullptr;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<Mediator> mediator_;
  std::shared_ptr<PlayerManage> players_;
  std::shared_ptr<EffectManage> effects_;

 private:
  std::shared_ptr<Vamt::ReplayInput> MakeInput(const Script& script, bool commands);
  std::string KeyOf(int handle) const;

  test_support::DataTree tree_;
  std::vector<std::shared_ptr<Vamt::Input>> inputs_;
  std::set<const Effect*> before_;
};

}  // namespace player_test
