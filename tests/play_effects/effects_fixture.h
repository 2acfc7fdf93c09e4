// A run's registry with the mediator, the effect manager and the enemy
// manager, on the recording screen with the effects' pictures.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "framework/general_obj_manage.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "support/run_screen.h"

// The enemy manager, noting whether the pass that just ran asked it to clear
// every enemy (it carries the request out and forgets it in the same pass).
class ClearNotingEnemyManage : public EnemyManage {
 public:
  using EnemyManage::EnemyManage;
  bool Update() override {
    clearRequested = clearAll;
    return EnemyManage::Update();
  }
  bool clearRequested = false;
};

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest()
      : screen_({{"shield.png", 768, 128},
                 {"flash.png", 128, 128},
                 {"seal.png", 128, 128},
                 {"explosion.png", 576, 96},
                 {"break_eff.bmp", 512, 128},
                 {"white.png", 640, 480},
                 {"final_attack0.png", 64, 64},
                 {"final_attack1.png", 1600, 32},
                 {"cabbage_attack_eff.bmp", 800, 100}}) {
    registry_ = std::make_shared<Vamt::GeneralObjManage>();
    mediator_ = std::make_shared<Mediator>();
    effects_ = Vamt::MakeManage<EffectManage>(registry_, mediator_);
    enemies_ = Vamt::MakeManage<ClearNotingEnemyManage>(registry_, mediator_);
    // The tests place their own enemies: no spawn schedules.
    enemies_->schedules.clear();
    mediator_->effectManage = effects_;
    mediator_->enemyManage = enemies_;
  }

  // Adds the effect as an object of the run does during a pass: it is in
  // the manager's list at once and joins the registry at the pass's end.
  template <typename T>
  std::shared_ptr<T> Add(std::shared_ptr<T> effect) {
    mediator_->AddEffect(effect);
    registry_->MergePending();
    screen_.Clear();
    return effect;
  }

  // One frame of the run: the update pass, then the draw pass.
  void Frame() {
    registry_->Update();
    registry_->Draw();
  }

  test_support::RunScreen screen_;
  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<Mediator> mediator_;
  std::shared_ptr<EffectManage> effects_;
  std::shared_ptr<ClearNotingEnemyManage> enemies_;
};
