#include "game/play/enemies/radish.h"

#include "game/state/game_context.h"

Radish::Radish(const Vamt::Vect<double>& position) : Enemy(position, 3) {
  LoadProperty("Radish");
  SetHistoryKeys("ダイコン");
  velocity = VelocityUpScreen(Angle(), BaseSpeed);
  Accel = Property().Number("Accel");
  if (GameContext::Instance().current->mode == AirFlow) {
    const double ratio = Property().Number("ArrangeCRatio");
    Accel = (ratio * ratio) * Accel;
  }
  FlipHeight = Property().Number("FlipHeight");
  UseCircleChecks();
}

bool Radish::Update() {
  if (state == -1) return false;
  position += velocity;
  if (state != 0) velocity.y = velocity.y + Accel;
  // Set afresh every frame, also when knocked away: the spin then adds
  // BreakedRotateAngle once to the direction of flight and never builds up.
  AimAlongFlight(velocity);
  if (position.y > FlipHeight && velocity.y > 0) velocity.y = -velocity.y;
  CollideAndSpin();
  return FinishFrame();
}
