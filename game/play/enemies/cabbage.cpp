/*
 * A cabbage enemy moves by its velocity and spins by RotateAngle each frame, then runs the
 * collision checks of the Enemy base. In AirFlow it bends its velocity toward the first player
 * each frame. When it dies there, it releases an ArrangeCabbageEffect aimed away from that player
 * and plays a sound. The AirFlow test reads the current run, so a run must be under way.
 */
#include "game/play/enemies/cabbage.h"

#include <cmath>
#include <memory>

#include "framework/sound_control.h"
#include "game/play/effects/arrange_cabbage_effect.h"
#include "game/play/player/player.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"

namespace {

constexpr int kProjectileLayer = 4;

bool InAirFlow() { return GameContext::Instance().current->mode == AirFlow; }

double Length(const Vamt::Vect<double>& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

Cabbage::Cabbage(const Vamt::Vect<double>& position) : Enemy(position, 3) {
  LoadProperty("Cabbage");
  SetHistoryKeys("キャベツ");
  mayRideShips = true;
  // "SpeedX" is read once: the record does not change during a run.
  const double speedX = Property().Number("SpeedX");
  homingSpeed_ = std::fabs(speedX);
  velocity.x = speedX;
  // "SpeedY" is not read in AirFlow.
  if (!InAirFlow()) velocity.y = Property().Number("SpeedY");
  RotateAngle = Property().Number("RotateAngle");
  UseCircleChecks();
}

bool Cabbage::Update() {
  if (state == -1) return false;
  if (InAirFlow()) {
    const auto mediator = GetMediator().lock();
    if (mediator && !mediator->GetPlayerList().empty()) {
      const Player& player = *mediator->GetPlayerList().front();
      const Vamt::Vect<double> toPlayer = player.position - position;
      const double speed = Length(velocity);
      const double distance = Length(toPlayer);
      // Turn 3 % of the way toward the player, not normalised again. With no
      // speed or the player right here there is no direction: that frame
      // does without the turn.
      if (speed != 0 && distance != 0) {
        // For example, velocity (-4, 0, 0) with the player straight above gives u = (-1, 0, 0) and
        // w = (0, -1, 0). The new velocity is (-3.88, -0.12, 0), whose length is a little under
        // homingSpeed_ 4.
        const Vamt::Vect<double> u(velocity.x / speed, velocity.y / speed, velocity.z / speed);
        const Vamt::Vect<double> w(toPlayer.x / distance, toPlayer.y / distance,
                                   toPlayer.z / distance);
        velocity = Vamt::Vect<double>((u.x * 0.97 + w.x * 0.03) * homingSpeed_,
                                      (u.y * 0.97 + w.y * 0.03) * homingSpeed_,
                                      (u.z * 0.97 + w.z * 0.03) * homingSpeed_);
      }
    }
  }
  position += velocity;
  // RotateAngle is added to the current angle every frame, so the cabbage keeps spinning.
  SetAngle(RotateAngle + Angle());
  CollideAndSpin();
  return FinishFrame();
}

void Cabbage::Die(const Vamt::Vect<double>&) {
  // Explode runs before the mode test, so the break effect shows in every mode.
  Explode();
  if (!InAirFlow()) return;
  const auto mediator = GetMediator().lock();
  if (!mediator || mediator->GetPlayerList().empty()) return;
  const Player& player = *mediator->GetPlayerList().front();
  // Away from the player, through the cabbage.
  const double radians = std::atan2(position.y - player.position.y, position.x - player.position.x);
  mediator->AddEffect(std::make_shared<ArrangeCabbageEffect>(position, radians, kProjectileLayer));
  // The sound plays only when a sound control exists.
  if (const auto& sound = GameContext::Instance().sound) sound->PlaySE("se_front.wav");
}
