// One frame of a long Formula run's enemies: in that mode an enemy that was
// never knocked away stays in the run after it has flown off the screen, so
// thousands gather. Each is updated (movement, collision pass, vanish test)
// and drawn (nothing reaches the kit off the screen), and the manager walks
// them; the headless back end stands in for the kit, logging nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "framework/general_obj_manage.h"
#include "framework/graphic.h"
#include "framework/type_manage.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "game/state/enemy_property.h"
#include "game/state/game_context.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace {

// The player, standing in the middle of the screen (there are no ships here).
class StandingPlayer : public Player {
 public:
  using Player::Player;
  bool Update() override { return true; }
  void Draw() override {}
};

void BM_FormulaCrowdFrame(benchmark::State& state) {
  kit::test::UseRecordingBackend();
  kit::InstallCallLog(nullptr);
  kit::StartPlatform();
  auto store = std::make_shared<Vamt::Graphic>();
  for (const char* picture : {"carrot.png", "tomato.png", "wasabi.png"}) {
    store->LoadGraph(picture, picture);
  }
  Vamt::DrawControlRegistry::Instance().SetStore(store);
  GameContext& context = GameContext::Instance();
  context.current = std::make_shared<ScoreData>(0);
  context.current->mode = Formula;
  // Every kind: the manager's spawn schedules add enemies of their own.
  for (const char* kind : {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"}) {
    auto property = std::make_shared<EnemyProperty>();
    property->Load(TAVRINEK_SOURCE_DIR "/data/property/enemy_data.json", {kind});
    context.enemyProperties[kind] = property;
  }

  auto registry = std::make_shared<Vamt::GeneralObjManage>();
  auto mediator = std::make_shared<Mediator>();
  auto players = Vamt::MakeManage<PlayerManage>(registry, mediator);
  auto effects = Vamt::MakeManage<EffectManage>(registry, mediator);
  auto enemies = Vamt::MakeManage<EnemyManage>(registry, mediator);
  mediator->playerManage = players;
  mediator->effectManage = effects;
  mediator->enemyManage = enemies;
  mediator->Link();  // as the run's scene does
  players->Add(std::make_shared<StandingPlayer>(Vamt::Vect<double>(320, 240), 2, nullptr));
  // Off the screen, flying away from it, as the run leaves them: of mixed
  // kinds in no order (in a long run four neighbours in five differ), which
  // a fixed generator gives here. Made as the spawn schedules make them, in
  // the enemy store.
  std::minstd_rand mix(12345);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const double spread = i % 400;
    switch (mix() % 3) {
      case 0:
        enemies->Add(std::make_unique<Carrot>(Vamt::Vect<double>(20 + spread, 1000 + i)));
        break;
      case 1:
        enemies->Add(std::make_unique<Tomato>(Vamt::Vect<double>(-1000 - i, 40 + spread), 90.0));
        break;
      default:
        enemies->Add(std::make_unique<Wasabi>(Vamt::Vect<double>(-1000 - i, 40 + spread)));
        break;
    }
  }
  registry->MergePending();
  for (auto _ : state) {
    ++context.current->score;
    registry->Update();
    registry->Draw();
  }
  state.counters["enemies"] = static_cast<double>(enemies->GetList().size());
  Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
  kit::EndPlatform();
}
// A fixed number of frames: the spawn schedules add enemies all along, so
// with as many frames as the library chose the crowd would grow with them
// (a run of the smaller case ended with some 15,000). In 3,000 frames they
// add a few hundred, alike in every run.
BENCHMARK(BM_FormulaCrowdFrame)
    ->Arg(2000)
    ->Arg(12000)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
