// The spawn schedule of Tomato: bursts of four from the right at one random
// height, flying off at 0, 90, 180 and 270 degrees.
#pragma once

#include <cstdint>

#include "game/play/ships/enemy_generate_rules.h"

class TomatoGenerateManage : public EnemyGenerateManagerPattern {
 public:
  TomatoGenerateManage() : EnemyGenerateManagerPattern(240, 36, 240, 50) {}
  // Draws the height of the next burst on every call, due or not.
  bool IsGenerateFrame(int32_t frame) override;
  // One Tomato of the burst; the first of each burst draws a number that
  // nothing uses.
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
  int SpawnsPerDueFrame() const override { return kBurst; }

  static constexpr int kBurst = 4;

  // Tomatoes of the current burst still to come.
  int32_t burstIndex = 0;
  int32_t spawnY = 0;
};
