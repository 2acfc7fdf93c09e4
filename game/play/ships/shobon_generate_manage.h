// The spawn schedule of Shobon, the large enemy, on a count-down.
#pragma once

#include "game/play/ships/enemy_generate_rules.h"

class ShobonGenerateManage : public EnemyGenerateManagerPattern {
 public:
  ShobonGenerateManage() : EnemyGenerateManagerPattern(480, 120, 480, 15) {}
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};
