// The player: construction from the "Player" properties, the frame step
// (movement, landing, falling, bounds, trail) and drawing. The attack step
// lives in player_attack.cpp.
#include "game/play/player/player.h"

#include <cmath>

#include "framework/animation_graphic.h"
#include "framework/sound_control.h"
#include "framework/units.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/play/player/play_counts.h"
#include "game/play/run/generators.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"
#include "game/state/player_property.h"
#include "game/state/score_data.h"
#include "kit/kit.h"

namespace {

// The update layer handed to GeneralObj for every player.
constexpr int kUpdateLayer = 2;
constexpr const char* kSheetKey = "player.png";
constexpr int kSheetCells = 2;
constexpr double kAnimationInterval = 2;

// The flight area of AirFlow and the field of the other modes.
constexpr double kFlightRight = 664;
// The AirFlow flight area shares its bottom edge, kFieldBottom, with the field.
constexpr double kFlightLeft = -24;
constexpr double kFlightTop = -24;
constexpr double kFieldRight = 616;
constexpr double kFieldLeft = 24;
constexpr double kFieldBottom = 504;
// Outside AirFlow, x is held in [24, 616], reaching y 504 kills, and y -50 acts as a ceiling.
constexpr double kFieldTop = -50;

// AirFlow: the drift without input, its growth per 600 frames, and the
// share of the target velocity taken each frame.
constexpr double kDriftX = -1.5;
constexpr double kDriftY = 0.5;
constexpr double kDriftGrowth = 0.1;
constexpr int32_t kDriftPeriod = 600;
// kKeep and kTake add up to 1, so each frame velocity moves 0.5% of the way toward the target.
// From rest with a target of -1.5, the first frame gives -0.0075.
constexpr double kKeep = 0.995;
constexpr double kTake = 0.005;
// Taken off velocity y each rising frame; y grows downward, so the player speeds upward.
constexpr double kRiseAccel = 0.15;

bool IsFinite(const Vamt::Vect<double>& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The upper bound, then the lower one, each in its own step.
double Clamp(double value, double bound) {
  if (value > bound) value = bound;
  if (value < -bound) value = -bound;
  return value;
}

}  // namespace

Player::Player(const Vamt::Vect<double>& start, int drawLayer,
               const std::shared_ptr<Vamt::Input>& inputLink)
    : Vamt::GeneralObj(drawLayer, kUpdateLayer), input(inputLink) {
  // The mode is read once. Formula runs with "RunHighSpeed", every other mode with "RunSpeed".
  const int32_t mode = RunMode();
  // Start-up always loads the table; without one the values stay 0.
  if (const auto& property = GameContext::Instance().playerProperty) {
    EnhanceRate = property->GetNumber("EnhanceRate");
    FallAccel = property->GetVect("FallAccel");
    AirSpeed = property->GetVect("AirSpeed");
    RunSpeed = property->GetVect(mode == Formula ? "RunHighSpeed" : "RunSpeed");
    AttackRange = Vamt::TruncateToInt(property->GetNumber("AttackRange"));
    HitRange = Vamt::TruncateToInt(property->GetNumber("HitRange"));
  }

  position = start;
  // Every trail slot starts at the start position, so the first after-images sit on the player
  // instead of at the origin.
  trail.fill(start);
  effectGenerator = std::make_shared<EffectGenerator>();

  // Outside the layers 0..15 there is no drawer, and nothing to draw with.
  if (!Drawer()) return;
  bodyAnimation.SetGraphic(Vamt::MakeSheetAnimation(Drawer(), kSheetKey, kSheetCells, kSheetCells));
  // After-images are built only for Formula and AirFlow. Draw shows them only in Formula or while
  // rising.
  if (mode == Formula || mode == AirFlow) {
    for (int k = 0; k < kTrailLength; ++k) {
      auto sheet = Vamt::MakeSheetAnimation(Drawer(), kSheetKey, kSheetCells, kSheetCells);
      // Neighbouring after-images show opposite cells.
      if ((kTrailLength - 1 - k) % kSheetCells != 0) sheet->Step();
      afterImages[static_cast<size_t>(k)].SetGraphic(std::move(sheet));
    }
  }
}

Player::~Player() = default;

int32_t Player::RunMode() {
  const auto& current = GameContext::Instance().current;
  return current ? current->mode : 0;
}

int32_t Player::RunCounter() {
  const auto& current = GameContext::Instance().current;
  return current ? current->score : 0;
}

void Player::PlaySE(std::string_view key) {
  if (const auto& sound = GameContext::Instance().sound) sound->PlaySE(key);
}

void Player::AddEffect(std::shared_ptr<Effect> effect) {
  // If the mediator is already gone, the effect is dropped.
  if (auto mediator = GetMediator().lock()) mediator->AddEffect(std::move(effect));
}

bool Player::Update() {
  // dead is set during an earlier frame, by the bounds checks, SelfDestruct or the player manager.
  // The next Update ends the attack and returns false.
  if (dead) {
    Die();
    return false;
  }
  // The scene owns the input for the whole run; without one nothing is held.
  const std::shared_ptr<Vamt::Input> in = input.lock();
  const int32_t held = in ? in->state : 0;
  const int32_t before = in ? in->prevState : 0;
  const int32_t mode = RunMode();
  const int32_t counter = RunCounter();

  if (mode == AirFlow) {
    Fly(held, counter);
  } else {
    Run(held);
  }

  // While rising, only the ceiling matters: there is no attack, landing, gravity or bounds check,
  // and reaching y -50 destroys the player.
  if (state == kRising) {
    if (position.y <= kFieldTop) SelfDestruct();
  } else {
    if (in && (held & kit::kPadZ) != 0 && (before & kit::kPadZ) == 0) OnAttackPressed(*in);

    // A ship caught the player this frame.
    if (prevState == kInAir && state != kInAir && state != kRising) {
      OnLand();
      PlaySE("se_landing.wav");
    }

    if (mode != AirFlow) {
      // Position moves before the fall speed grows, so each frame falls by the speed reached one
      // frame earlier.
      if (state == kInAir) {
        position += velocity;
        velocity += FallAccel;
      } else {
        velocity.y = 0;
      }
    }

    prevState = state;
    // Standing lasts a single frame. A ship has to set state again every frame to hold the player,
    // while rising is never reset.
    if (state != kRising) state = kInAir;

    if (mode == AirFlow) {
      if (position.x > kFlightRight || position.x < kFlightLeft || position.y >= kFieldBottom ||
          position.y <= kFlightTop) {
        dead = true;
      }
    } else {
      if (position.x > kFieldRight) position.x = kFieldRight;
      if (position.x < kFieldLeft) position.x = kFieldLeft;
      if (position.y >= kFieldBottom) dead = true;
      // The player is pushed to y -49 and stops rising, rather than dying.
      if (position.y <= kFieldTop) {
        position.y = kFieldTop + 1;
        velocity.y = 0;
      }
    }
  }

  // The trail moves every third frame, so the oldest of the 9 slots lags 24 frames behind.
  if ((mode == Formula || state == kRising) && counter % 3 == 0) MoveTrail();
  AdvanceAttack();

  // A landing sets 0 and this step makes it 1 in the same frame. Draw sees 1 through 10, and the
  // eleventh step ends the circle.
  if (summonCircleFrame >= 0) {
    ++summonCircleFrame;
    if (summonCircleFrame > 10) summonCircleFrame = -1;
  }
  return true;
}

void Player::Run(int32_t held) {
  double speed = state == kInAir ? AirSpeed.x : RunSpeed.x;
  // Right wins when both directions are held.
  if ((held & kit::kPadRight) != 0) {
    velocity.x = speed;
  } else if ((held & kit::kPadLeft) != 0) {
    velocity.x = -speed;
  } else {
    // With no direction held, the player neither moves nor counts distance in this step.
    velocity.x = 0;
    return;
  }
  position += velocity;
  CountDistance();
}

void Player::Fly(int32_t held, int32_t counter) {
  if (state == kRising) {
    velocity.y -= kRiseAccel;
  } else {
    double targetX = kDriftX;
    if ((held & kit::kPadRight) != 0) {
      targetX = AirSpeed.x + kDriftX;
    } else if ((held & kit::kPadLeft) != 0) {
      targetX = kDriftX - AirSpeed.x;
    }
    // Integer division grows the drift in steps. Counter 1250 gives 2 periods, so the target is
    // 0.5 + 0.2 = 0.7.
    double targetY = (counter / kDriftPeriod) * kDriftGrowth + kDriftY;
    if ((held & kit::kPadDown) != 0) {
      targetY += AirSpeed.y;
    } else if ((held & kit::kPadUp) != 0) {
      targetY -= AirSpeed.y;
    }
    velocity.x = velocity.x * kKeep + targetX * kTake;
    velocity.y = velocity.y * kKeep + targetY * kTake;
    // z has no target and only decays.
    velocity.z = velocity.z * kKeep;
    // After blending, each axis is held within ±AirSpeed on that axis.
    velocity.x = Clamp(velocity.x, AirSpeed.x);
    velocity.y = Clamp(velocity.y, AirSpeed.y);
  }
  position += velocity;
  CountDistance();
}

void Player::CountDistance() const {
  const double length =
      std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
  // Whole pixels, truncated; a length beyond every count (or not a number)
  // only reaches the cap.
  int64_t pixels = 0;
  // 9.2e18 lies just below the int64 maximum, so the cast below cannot overflow. A length of 3.7
  // adds 3, and anything under 1 adds 0.
  if (length >= 9.2e18) {
    pixels = PlayHistoryData::kDistanceCap;
  } else if (length >= 1) {
    pixels = static_cast<int64_t>(length);
  }
  player_counts::AddDistance(pixels);
}

void Player::MoveTrail() {
  // Each slot takes the one before it, the oldest drops off the end, and slot 0 gets the current
  // position.
  for (int k = kTrailLength - 1; k > 0; --k) trail[static_cast<size_t>(k)] = trail[k - 1];
  trail[0] = position;
}

void Player::Die() {
  // State 3 is the attack effect's done state, the same one AdvanceAttack sets when the cooldown
  // ends.
  if (currentAttackEffect) currentAttackEffect->state = 3;
}

void Player::Draw() {
  if (dead || !IsFinite(position)) return;
  // After-images take the place of the summon circle, so the circle never shows in Formula or
  // while rising.
  if (RunMode() == Formula || state == kRising) {
    DrawAfterImages();
  } else if (summonCircleFrame >= 0) {
    DrawSummonCircle();
  }
  bodyAnimation.Update(position, kAnimationInterval, 0, 1);
}

void Player::DrawAfterImages() {
  // A blue tint for the after-images, undone after the loop.
  kit::SetDrawBrightness(30, 30, 255);
  for (int k = kTrailLength - 1; k >= 0; --k) {
    const auto& at = trail[static_cast<size_t>(k)];
    // Alpha runs from 30 for the oldest (k = 8) to 230 for the newest. Oldest are drawn first, so
    // newer images lie on top.
    kit::SetBlendMode(kit::kBlendAlpha, 30 + 25 * (kTrailLength - 1 - k));
    if (IsFinite(at)) afterImages[static_cast<size_t>(k)].Update(at, kAnimationInterval, 0, 1);
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
  kit::SetDrawBrightness(255, 255, 255);
}

void Player::DrawSummonCircle() {
  if (!Drawer()) return;
  const int c = summonCircleFrame;
  const double x = position.x;
  const double y = position.y;
  // The rise grows faster each frame: c = 1 gives 7, c = 10 gives 160.
  const double rise = c * (c + 6);
  // The circle fades from alpha 230 at c = 1 to 5 at c = 10.
  kit::SetBlendMode(kit::kBlendAdd, 255 - 25 * c);
  // Narrower and taller with every frame; from frame 9 on the corners cross
  // and are passed as they are.
  Drawer()->DrawExtendGraphWithKey("hero_summon.png", {x - 72 + 9 * c, y - 103 - rise},
                                   {x + 72 - 9 * c, y + 41 + rise});
  kit::SetBlendMode(kit::kBlendNone, 255);
}
