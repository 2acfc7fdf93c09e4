// The enemies' manager: the spawn schedules by level, the clear-all request
// and the removal of the enemies that have finished.
#include "game/play/ships/enemy_manage.h"

#include <algorithm>

#include "game/play/run/generators.h"
#include "game/play/ships/cabbage_generate_manage.h"
#include "game/play/ships/non_pattern_schedules.h"
#include "game/play/ships/shobon_generate_manage.h"
#include "game/play/ships/tomato_generate_manage.h"
#include "game/state/game_context.h"

EnemyManage::EnemyManage(const std::shared_ptr<Vamt::GeneralObjManage>& registry)
    : Vamt::TypeManage<Enemy>(registry) {
  // The schedules exist from construction on, so the first Update can index them.
  CreateGenerators();
}

EnemyManage::~EnemyManage() {
  generator.reset();
  for (auto& schedule : schedules) schedule.reset();
}

void EnemyManage::Joined(List::iterator enemy) {
  // Only enemies flagged mayRideShips when they join are recorded. The stored pointer is to the
  // list's own shared_ptr entry, and Leaving takes it out again.
  if ((*enemy)->mayRideShips) riders_.push_back(&*enemy);
}

void EnemyManage::Leaving(List::iterator enemy) {
  // A linear search that removes only the first matching pointer. An enemy that was never recorded
  // is passed over.
  const auto it = std::find(riders_.begin(), riders_.end(), &*enemy);
  if (it != riders_.end()) riders_.erase(it);
}

void EnemyManage::CreateGenerators() {
  // The order matters: ActiveSchedules counts a prefix of this vector, so Wasabi and Shobon must
  // stay in the last two places.
  schedules.push_back(std::make_unique<CarrotGenerateManage>());
  schedules.push_back(std::make_unique<RadishGenerateManage>());
  schedules.push_back(std::make_unique<CabbageGenerateManage>());
  schedules.push_back(std::make_unique<EggplantGenerateManage>());
  schedules.push_back(std::make_unique<TomatoGenerateManage>());
  schedules.push_back(std::make_unique<WasabiGenerateManage>());
  schedules.push_back(std::make_unique<ShobonGenerateManage>());
}

// For example, level 1 runs 6 schedules, Carrot to Wasabi, and level 2 runs all 7. Level 0, level
// 3 and any other level run the first 5.
int EnemyManage::ActiveSchedules(int32_t level) {
  switch (level) {
    case 1:
      return 6;
    case 2:
      return 7;
    default:
      return 5;
  }
}

bool EnemyManage::Update() {
  if (const auto& current = GameContext::Instance().current) {
    // The score serves as the frame counter that every schedule is timed by.
    const int32_t frame = current->score;
    const size_t active = static_cast<size_t>(ActiveSchedules(current->level));
    for (size_t index = 0; index < active && index < schedules.size(); ++index) {
      EnemyGenerateManagerBase& schedule = *schedules[index];
      // The generator may be gone, which gives null. Of the seven schedules only Cabbage's uses
      // it.
      const std::shared_ptr<EnemyGenerator> maker = generator.lock();
      // Every active schedule is asked on every frame, due or not, because the count-down rule
      // moves its counter on each call.
      if (!schedule.IsGenerateFrame(frame)) continue;
      for (int spawn = 0; spawn < schedule.SpawnsPerDueFrame(); ++spawn) {
        if (auto enemy = schedule.Generate(maker.get())) Add(std::shared_ptr<Enemy>(std::move(enemy)));
      }
    }
  }
  // A clear-all only marks the enemies as not alive. The base Update below then drops them in the
  // same frame.
  if (clearAll) {
    for (const auto& enemy : GetList()) enemy->SetAlive(false);
    clearAll = false;
  }
  return Vamt::TypeManage<Enemy>::Update();
}
