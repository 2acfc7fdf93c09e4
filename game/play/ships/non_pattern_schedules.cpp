// What the simple spawn schedules make.
#include "game/play/ships/non_pattern_schedules.h"

#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/wasabi.h"
#include "kit/kit.h"

std::unique_ptr<Enemy> CarrotGenerateManage::Generate(EnemyGenerator*) {
  // x is a PlatformRandom(600) draw plus 20. y -40 is above the top edge.
  const int x = kit::PlatformRandom(600) + 20;
  return std::make_unique<Carrot>(Vamt::Vect<double>(x, -40, 0));
}

std::unique_ptr<Enemy> RadishGenerateManage::Generate(EnemyGenerator*) {
  // Every Radish enters at the same point, 660, 520.
  return std::make_unique<Radish>(Vamt::Vect<double>(660, 520, 0));
}

std::unique_ptr<Enemy> EggplantGenerateManage::Generate(EnemyGenerator*) {
  const int y = kit::PlatformRandom(440) + 20;
  // x -40 is left of the screen, and y is a PlatformRandom(440) draw plus 20.
  return std::make_unique<Eggplant>(Vamt::Vect<double>(-40, y, 0));
}

std::unique_ptr<Enemy> WasabiGenerateManage::Generate(EnemyGenerator*) {
  const int draw = kit::PlatformRandom(10000);
  // An even draw gives y 40 and an odd draw gives y 440. For example, a draw of 1234 gives 40.
  return std::make_unique<Wasabi>(Vamt::Vect<double>(670, draw % 2 == 0 ? 40 : 440, 0));
}
