// The spawn schedules of Carrot, Radish, Eggplant and Wasabi: due every
// interval frames, one enemy each time at its own entry point.
#pragma once

#include "game/play/ships/enemy_generate_rules.h"

// From the top, at a random x.
class CarrotGenerateManage : public EnemyGenerateManagerNonPattern {
 public:
  CarrotGenerateManage() : EnemyGenerateManagerNonPattern(45, 12, 45, 120) {}
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};

// From below the lower right corner.
class RadishGenerateManage : public EnemyGenerateManagerNonPattern {
 public:
  RadishGenerateManage() : EnemyGenerateManagerNonPattern(90, 18, 90, 90) {}
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};

// From the left, at a random height.
class EggplantGenerateManage : public EnemyGenerateManagerNonPattern {
 public:
  EggplantGenerateManage() : EnemyGenerateManagerNonPattern(200, 40, 200, 60) {}
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};

// From the right, high or low at random.
class WasabiGenerateManage : public EnemyGenerateManagerNonPattern {
 public:
  WasabiGenerateManage() : EnemyGenerateManagerNonPattern(90, 12, 90, 90) {}
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};
