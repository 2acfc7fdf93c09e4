// The Cabbage projectile of AirFlow.
#include "game/play/effects/arrange_cabbage_effect.h"

#include <cmath>

#include "framework/units.h"
#include "kit/kit.h"

// The angle in degrees, less 90, turns the picture along the flight. Radians 0 gives velocity (6,
// 0) and a drawAngle of -90.
ArrangeCabbageEffect::ArrangeCabbageEffect(const Vamt::Vect<double>& position, double radians,
                                           int drawLayer)
    : Effect(position, drawLayer),
      drawAngle(radians * Vamt::kRadiansToDegrees - 90.0),
      velocity(kSpeed * std::cos(radians), kSpeed * std::sin(radians), 0.0) {
  hitRadius = kHitRadius;
  canHitEnemies = true;
  // An eight-cell sheet in one row; without a drawer the animation stays without a picture.
  SetSheet(projectileAnimation, "cabbage_attack_eff.bmp", 8, 8, 1);
}

ArrangeCabbageEffect::~ArrangeCabbageEffect() = default;

bool ArrangeCabbageEffect::Update() {
  position += velocity;
  // A non-finite position fails every comparison and so leaves at once.
  return position.x >= -60.0 && position.x <= 700.0 && position.y >= -60.0 &&
         position.y <= 540.0;
}

void ArrangeCabbageEffect::Draw() {
  // Only the projectile is added onto the screen; the mode goes back to none so that later draws
  // are not added.
  kit::SetBlendMode(kit::kBlendAdd, 255);
  // An interval of 1.0 shows one cell per frame.
  if (PositionIsDrawable()) projectileAnimation.Update(position, 1.0, drawAngle, 1.0);
  kit::SetBlendMode(kit::kBlendNone, 255);
}
