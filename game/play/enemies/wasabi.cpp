#include "game/play/enemies/wasabi.h"

#include <algorithm>

#include "framework/units.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

// A random step of 0.1 in [0, range]: PlatformRandom(trunc(range * 10)) / 10.
// The property check refuses a negative range; were one met, the draw is
// still made (replays count on it), never with a negative maximum.
int DrawTenths(double range) {
  return kit::PlatformRandom(std::max(0, Vamt::TruncateToInt(range * 10)));
}

}  // namespace

Wasabi::Wasabi(const Vamt::Vect<double>& position) : Enemy(position, 3) {
  LoadProperty("Wasabi");
  SetHistoryKeys("ワサビ");
  velocity = VelocityUpScreen(Angle(), BaseSpeed);
  TransPosX = Property().Number("TransPosX");
  TransAngleRange = Property().Number("TransAngleRange");
  UseCircleChecks();
}

bool Wasabi::Update() {
  if (state == -1) return false;
  position += velocity;
  AimAlongFlight(velocity);
  CollideAndSpin();
  // The turn comes after the collision pass, so a knocked wasabi never turns.
  if (state == 1 && position.x < TransPosX) Turn();
  return FinishFrame();
}

// Two draws, the angle first and the speed second; replays rely on both.
void Wasabi::Turn() {
  state = 2;
  double theta = position.y > Vamt::ScreenCenter().y ? 45 : -45;
  const int r1 = DrawTenths(TransAngleRange);
  theta = (r1 / 10.0 - TransAngleRange * 0.5) + theta;
  const double base = Property().Number("TransBaseSpeed");
  const int r2 = DrawTenths(Property().Number("TransRandomSpeed"));
  BaseSpeed = r2 / 10.0 + base;
  const int32_t mode = GameContext::Instance().current->mode;
  if (mode == Formula) {
    BaseSpeed = Property().Number("ArrangeARatio") * BaseSpeed;
  } else if (mode == AirFlow) {
    BaseSpeed = Property().Number("ArrangeCRatio") * BaseSpeed;
  }
  velocity = VelocityUpScreen(theta, BaseSpeed);
  SetAngle(theta - 90);
}
