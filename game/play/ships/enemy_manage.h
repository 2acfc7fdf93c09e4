// The manager of the enemies, with the seven spawn schedules that add new
// ones as the run goes on, and the request to clear them all.
#pragma once

#include <memory>
#include <vector>

#include "framework/type_manage.h"
#include "game/play/enemies/enemy.h"

class EnemyGenerator;

// When a schedule is due, and what it makes.
class EnemyGenerateManagerBase {
 public:
  EnemyGenerateManagerBase(int32_t counter, int32_t minInterval, int32_t baseInterval,
                           int32_t divisor)
      : counter(counter), minInterval(minInterval), baseInterval(baseInterval), divisor(divisor) {}
  virtual ~EnemyGenerateManagerBase() = default;
  virtual bool IsGenerateFrame(int32_t frame) = 0;
  // A new enemy or null; the generator may be null.
  virtual std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) = 0;

  int32_t counter;
  int32_t minInterval;
  int32_t baseInterval;
  int32_t divisor;
};

class EnemyManage : public Vamt::TypeManage<Enemy> {
 public:
  explicit EnemyManage(const std::shared_ptr<Vamt::GeneralObjManage>& registry);
  ~EnemyManage() override;
  void CreateGenerators();
  bool Update() override;

  bool clearAll = false;
  std::vector<std::unique_ptr<EnemyGenerateManagerBase>> schedules;
  std::weak_ptr<EnemyGenerator> generator;
};
