/*
 * An eggplant moves along x at BaseSpeed, swinging its angle as a sine of a frame counter while it
 * is not knocked away.
 */
#include "game/play/enemies/eggplant.h"

#include <cmath>

#include "framework/units.h"

Eggplant::Eggplant(const Vamt::Vect<double>& position) : Enemy(position, 3) {
  LoadProperty("Eggplant");
  SetHistoryKeys("ナス");
  swingCounter = 0;
  velocity = Vamt::Vect<double>(BaseSpeed, 0, 0);
  UseCircleChecks();
}

bool Eggplant::Update() {
  if (state == -1) return false;
  position += velocity;
  // At counter 90, sin 90° gives 25 degrees. In state 0 the angle is left to the spin of
  // CollideAndSpin.
  if (state != 0) SetAngle(std::sin(swingCounter * Vamt::kDegreesToRadians) * 25);
  // The counter wraps rather than overflows in a very long run.
  swingCounter = static_cast<int32_t>(static_cast<uint32_t>(swingCounter) + 1u);
  CollideAndSpin();
  return FinishFrame();
}
