/*
 * A falling enemy that lands, waits, walks left and leaps away through states 1 to 4; the run's
 * score and mode set how long it waits and how fast it walks. It uses the polygon checks and draws
 * a body, a head and a face, each culled by a reach measured at construction. In AirFlow a hit
 * knocks it away instead of exploding it.
 */
#include "game/play/enemies/shobon.h"

#include <algorithm>
#include <cmath>

#include "game/play/enemies/macho_checks.h"
#include "game/play/enemies/picture_culling.h"
#include "game/state/game_context.h"

namespace {

constexpr const char* kBody1 = "shobon_body1.png";
constexpr const char* kBody2 = "shobon_body2.png";
constexpr const char* kBody3 = "shobon_body3.png";
constexpr const char* kHead = "shobon_head.png";
constexpr const char* kFace = "zorvel_face.png";
// The head's centre above the position, and the face's shift from it.
constexpr double kHeadRise = 166;
constexpr double kFaceShift = 8;

int32_t Mode() { return GameContext::Instance().current->mode; }

}  // namespace

Shobon::Shobon(const Vamt::Vect<double>& position) : Enemy(position, 4) {
  LoadProperty("Shobon");
  destroyedKey = "YASAI撃破";
  hitPlayerKey = "YASAI被弾";
  // One counter serves the wait in state 2 and then, carrying on, the walk's bob in state 3.
  stepCounter = 0;
  // Undoes the mode's factor that LoadProperty applied; the random part stays.
  // The property check refuses a ratio of 0.
  if (Mode() == Formula) {
    BaseSpeed = BaseSpeed / Property().Number("ArrangeARatio");
  } else if (Mode() == AirFlow) {
    BaseSpeed = BaseSpeed / Property().Number("ArrangeCRatio");
  }
  velocity = Vamt::Vect<double>(BaseSpeed, 0, 0);
  Accel = Property().Number("Accel");
  attackCheck = std::make_unique<EnemyAttackCheckMacho>();
  hitCheck = std::make_unique<EnemyHitCheckMacho>();
  // One reach covers all three bodies, so Draw can pick the state's body without another lookup.
  bodyRadius_ = std::max({PictureRadius(kBody1), PictureRadius(kBody2), PictureRadius(kBody3)});
  headRadius_ = PictureRadius(kHead);
  faceRadius_ = PictureRadius(kFace);
}

bool Shobon::Update() {
  if (state == -1) return false;
  switch (state) {
    case 1:
      position += velocity;
      velocity.y = Accel + velocity.y;
      if (position.y > kFloorY) {
        position.y = kFloorY;
        state = 2;
      }
      break;
    case 2:
      Wait();
      break;
    case 3:
      position += velocity;
      ++stepCounter;
      // Past kLeapX it leaves up and to the left at a fixed (-5, -5); state 4 only drifts until
      // the border removes it.
      if (position.x < kLeapX) {
        velocity = Vamt::Vect<double>(-5, -5, 0);
        state = 4;
      }
      break;
    default:
      position += velocity;
      break;
  }
  // No spin and no trail: its angle stays InitAngle.
  CheckCollision(DeathSEName);
  CheckVanish();
  return true;
}

// The wait shrinks with the run's seconds; the walk starts faster with them.
void Shobon::Wait() {
  const int32_t seconds = GameContext::Instance().current->score / 60;
  // A score of 3600 gives 60 seconds: Formula waits 60 - 15 = 45 frames, the others 180 - 45 =
  // 135. Clamped at 0, a long run walks on the first waiting frame.
  const double limitTime = Mode() == Formula ? 60 - seconds * 0.25 : 180 - seconds * 0.75;
  const double limit = std::max(0.0, std::trunc(limitTime));
  ++stepCounter;
  if (stepCounter <= limit) return;
  // x takes the greater of -1 - seconds / 48 and BaseSpeed; at 60 seconds the first is -2.25.
  velocity = Vamt::Vect<double>(-1 - seconds / 48.0, 0, 0);
  if (BaseSpeed >= velocity.x) velocity.x = BaseSpeed;
  // Formula and AirFlow replace x with BaseSpeed times the mode's ratio, reapplying the factor the
  // constructor divided out.
  if (Mode() == Formula) {
    velocity.x = Property().Number("ArrangeARatio") * BaseSpeed;
  } else if (Mode() == AirFlow) {
    velocity.x = Property().Number("ArrangeCRatio") * BaseSpeed;
  }
  state = 3;
}

void Shobon::Die(const Vamt::Vect<double>& hitterPosition) {
  if (Mode() != AirFlow) {
    Explode();
    return;
  }
  // In AirFlow every hit comes here: a knock-away without a count.
  KnockAway(hitterPosition, 1);
}

void Shobon::Draw() {
  const Vamt::DrawControl& drawer = *Drawer();
  // While walking, every picture bobs by stepCounter % 3 - 1, that is -1, 0 or 1 pixels.
  const double bob = state == 3 ? stepCounter % 3 - 1 : 0;
  const int mirrored = state == 0 ? 0 : 1;
  const char* body = state == 2 ? kBody2 : state == 3 ? kBody3 : kBody1;
  if (state >= 0 && state <= 4) {
    DrawIfOnScreen(drawer, Vamt::Vect<double>(position.x, position.y + bob), body, 1.0, Angle(),
                   mirrored, bodyRadius_);
  }
  const double headY = position.y - kHeadRise;
  DrawIfOnScreen(drawer, Vamt::Vect<double>(position.x, headY + bob), kHead, 1.0, Angle(), mirrored,
                 headRadius_);
  if (state == -1) return;
  Vamt::Vect<double> face(position.x - kFaceShift, headY + bob);
  // The face is centred and still while waiting, shifted right when knocked away, and otherwise
  // shifted left with the bob.
  if (state == 2) face = Vamt::Vect<double>(position.x, headY);
  if (state == 0) face = Vamt::Vect<double>(position.x + kFaceShift, headY);
  DrawIfOnScreen(drawer, face, kFace, 1.0, Angle(), mirrored, faceRadius_);
}
