// Where Shobon comes in.
#include "game/play/ships/shobon_generate_manage.h"

#include "game/play/enemies/shobon.h"

std::unique_ptr<Enemy> ShobonGenerateManage::Generate(EnemyGenerator*) {
  // Always at 840, 0, whatever the generator.
  return std::make_unique<Shobon>(Vamt::Vect<double>(840, 0, 0));
}
