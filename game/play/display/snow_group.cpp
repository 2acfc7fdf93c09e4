// One group of snow flakes of the Formula background.
#include "game/play/display/back_ground_object_arrange_a.h"

#include "kit/kit.h"

SnowGroup::SnowGroup(const Vamt::Vect<double>& position) {
  speed = kit::PlatformRandom(50) / 10.0 + 10.0;
  const int angle = kit::PlatformRandom(360);
  // Flake k sits 2 * speed * k to the right, 12 alpha fainter and 15 degrees further back than
  // flake k-1. With speed 12, flake 3 is 72 pixels right, with alpha 92.
  for (int k = 0; k < kFlakeCount; ++k) {
    SnowFlake& flake = flakes[static_cast<size_t>(k)];
    flake.position = Vamt::Vect<double>(position.x + speed * 2.0 * k, position.y, 0.0);
    flake.alpha = 128 - 12 * k;
    flake.angle = angle - 15.0 * k;
  }
}
