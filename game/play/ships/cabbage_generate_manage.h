// The spawn schedule of Cabbage: on the deck of the ship spawned last, or in
// the AirFlow mode, which has no ships, from the right at a random height.
#pragma once

#include "game/play/ships/enemy_generate_rules.h"

class CabbageGenerateManage : public EnemyGenerateManagerNonPattern {
 public:
  CabbageGenerateManage() : EnemyGenerateManagerNonPattern(300, 60, 300, 60) {}
  // Null when there is no ship to stand on (or no generator to find one).
  std::unique_ptr<Enemy> Generate(EnemyGenerator* generator) override;
};
