// The interval of a spawn schedule and the two rules built on it.
#include "game/play/ships/enemy_generate_rules.h"

#include <algorithm>

int32_t EnemyGenerateManagerBase::IntervalAt(int32_t frame) const {
  return std::max(baseInterval - frame / divisor, minInterval);
}

bool EnemyGenerateManagerNonPattern::IsGenerateFrame(int32_t frame) {
  return frame % IntervalAt(frame) == 0;
}

bool EnemyGenerateManagerPattern::IsGenerateFrame(int32_t frame) {
  const int32_t interval = IntervalAt(frame);
  const int32_t left = std::min(counter, interval);
  if (left == 0) {
    counter = interval;
    return true;
  }
  counter = left - 1;
  return false;
}
