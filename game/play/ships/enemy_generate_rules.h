// The two rules by which a spawn schedule is due: every interval frames of
// the run's counter, or a count-down that restarts at the interval.
#pragma once

#include "game/play/ships/enemy_manage.h"

// Due when the frame counter is a multiple of the interval.
class EnemyGenerateManagerNonPattern : public EnemyGenerateManagerBase {
 public:
  using EnemyGenerateManagerBase::EnemyGenerateManagerBase;
  bool IsGenerateFrame(int32_t frame) override;
};

// Due when the count-down reaches 0, once every interval + 1 calls; a
// shrinking interval cuts a running count-down short.
class EnemyGenerateManagerPattern : public EnemyGenerateManagerBase {
 public:
  using EnemyGenerateManagerBase::EnemyGenerateManagerBase;
  bool IsGenerateFrame(int32_t frame) override;
};
