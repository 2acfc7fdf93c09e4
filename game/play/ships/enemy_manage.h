// The manager of the enemies, with the seven spawn schedules that add new
// ones as the run goes on, and the request to clear them all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/type_manage.h"
#include "game/play/enemies/enemy.h"

class EnemyGenerator;

// When a schedule is due, and what it makes. The interval between spawns
// starts at the base interval and shortens by a frame every `divisor` frames
// of the run, down to the floor `minInterval`.
class EnemyGenerateManagerBase {
 public:
  EnemyGenerateManagerBase(int32_t counter, int32_t minInterval, int32_t baseInterval,
                           int32_t divisor)
      : counter(counter), minInterval(minInterval), baseInterval(baseInterval), divisor(divisor) {}
  virtual ~EnemyGenerateManagerBase() = default;
  // Whether a spawn is due at the run's frame counter `frame`; moves the
  // schedule's own state on.
  virtual bool IsGenerateFrame(int32_t frame) = 0;
  // A new enemy or null; the generator may be null.
  virtual std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) = 0;
  // Enemies made per due frame.
  virtual int SpawnsPerDueFrame() const { return 1; }

  // The interval at `frame`: the base shortened by the time run, not below
  // the floor.
  int32_t IntervalAt(int32_t frame) const;

  int32_t counter;
  int32_t minInterval;
  int32_t baseInterval;
  int32_t divisor;
};

class EnemyManage : public Vamt::TypeManage<Enemy> {
 public:
  explicit EnemyManage(const std::shared_ptr<Vamt::GeneralObjManage>& registry);
  ~EnemyManage() override;
  // The seven schedules, Carrot, Radish, Cabbage, Eggplant, Tomato, Wasabi
  // and Shobon, in this order.
  void CreateGenerators();
  // Spawns what the schedules of the run's level make due, carries out a
  // clear-all request and drops the enemies that are no longer alive.
  bool Update() override;

  // How many of the schedules run at a level: Wasabi joins at level 1,
  // Shobon at level 2.
  static int ActiveSchedules(int32_t level);

  // The enemies that may ride ships, in list order (the entries of the list
  // itself): the ships look only at these, not at the whole crowd.
  const std::vector<const std::shared_ptr<Enemy>*>& Riders() const { return riders_; }

  bool clearAll = false;
  std::vector<std::unique_ptr<EnemyGenerateManagerBase>> schedules;
  std::weak_ptr<EnemyGenerator> generator;

 protected:
  void Joined(List::iterator enemy) override;
  void Leaving(List::iterator enemy) override;

 private:
  std::vector<const std::shared_ptr<Enemy>*> riders_;
};
