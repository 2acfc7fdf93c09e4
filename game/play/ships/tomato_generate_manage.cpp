// Tomato's bursts.
#include "game/play/ships/tomato_generate_manage.h"

#include "game/play/enemies/tomato.h"
#include "kit/kit.h"

bool TomatoGenerateManage::IsGenerateFrame(int32_t frame) {
  // A fresh height is drawn on every call, due or not, so the random sequence moves on each frame.
  // Generate uses the height from the latest call.
  spawnY = kit::PlatformRandom(440) + 20;
  return EnemyGenerateManagerPattern::IsGenerateFrame(frame);
}

std::unique_ptr<Enemy> TomatoGenerateManage::Generate(EnemyGenerator*) {
  if (burstIndex > 0) {
    --burstIndex;
  } else {
    // Kept: every replay recorded so far counts this draw.
    kit::PlatformRandom(20);
    burstIndex = kBurst - 1;
  }
  // burstIndex counts down from kBurst - 1 to 0, so the angle runs 0, 90, 180 and so on through a
  // burst.
  const double degrees = (kBurst - 1 - burstIndex) * 90;
  return std::make_unique<Tomato>(Vamt::Vect<double>(670, spawnY, 0), degrees);
}
