// A run's worth of objects for the enemy tests: the object registry, the
// mediator and the player, effect and enemy managers, over the recording
// back end, with pictures, sounds and enemy property records from a small
// fixture data set, and the game context set to a chosen mode.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/general_obj_manage.h"
#include "framework/graphic.h"
#include "framework/sound_control.h"
#include "game/play/effects/effect.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/enemies/enemy.h"
#include "game/play/player/player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "game/state/score_data.h"
#include "kit/call_log.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace enemy_test {

// The fixture's property records, as JSON members by kind: each kind's
// record is the shared base values overlaid with its own.
std::string FixtureEnemyData(const std::map<std::string, std::string>& overrides = {});

// An effect that stays where it is put, with a hit radius, drawing nothing.
class StillEffect : public Effect {
 public:
  StillEffect(const Vamt::Vect<double>& position, int32_t radius, bool hitsEnemies = false)
      : Effect(position, 4) {
    hitRadius = radius;
    canHitEnemies = hitsEnemies;
  }
  bool Update() override { return true; }
  void Draw() override {}
};

class EnemyWorld {
 public:
  // `overrides`: per kind, extra JSON members that replace the fixture's.
  explicit EnemyWorld(int32_t mode, const std::map<std::string, std::string>& overrides = {});
  ~EnemyWorld();

  template <typename T, typename... Args>
  std::shared_ptr<T> Spawn(Args&&... args) {
    // Made as the spawn schedules make them, in the enemy store.
    std::shared_ptr<T> enemy = std::make_unique<T>(std::forward<Args>(args)...);
    enemies->Add(enemy);
    registry->MergePending();
    return enemy;
  }
  // A player (a hero when `hero`) that stands at `position` and attacks
  // while a test sets its attackTimer.
  // An effect that can hit enemies, at the end of the effect list.
  std::shared_ptr<StillEffect> AddHittingEffect(const Vamt::Vect<double>& position,
                                                int32_t radius);
  std::shared_ptr<Player> AddPlayer(const Vamt::Vect<double>& position, int32_t attackRange,
                                    int32_t hitRange, bool hero = false);

  // One frame as the run makes it: the frame counter advances, then the
  // registry's update pass and its draw pass. The kit calls of the frame are
  // kept in Calls().
  void Frame();
  const kit::CallLog& Calls() const { return kit::test::RecordedCalls(); }
  // The paths of the sounds played in the last frame, in order.
  std::vector<std::string> SoundsPlayed() const;
  // The draws of the last frame: "<picture> x y scale angle flip".
  std::vector<std::string> Draws() const;
  // The effects of one kind in the effect list.
  template <typename T>
  std::vector<std::shared_ptr<T>> EffectsOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& e : effects->GetList()) {
      if (auto t = std::dynamic_pointer_cast<T>(e)) out.push_back(t);
    }
    return out;
  }
  int64_t Count(const std::string& key) const;

  ScoreData& current;
  kit::test::RecordingBackend* backend;
  std::shared_ptr<Vamt::GeneralObjManage> registry;
  std::shared_ptr<Mediator> mediator;
  std::shared_ptr<PlayerManage> players;
  std::shared_ptr<EffectManage> effects;
  std::shared_ptr<EnemyManage> enemies;

 private:
  test_support::DataTree tree_;
  std::shared_ptr<Vamt::Graphic> store_;
};

}  // namespace enemy_test
