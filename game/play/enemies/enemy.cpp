#include "game/play/enemies/enemy.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "framework/sound_control.h"
#include "framework/units.h"
#include "game/play/effects/effect.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/effects/hero_death_effect.h"
#include "game/play/enemies/common_checks.h"
#include "game/play/enemies/enemy_store.h"
#include "game/play/enemies/picture_culling.h"
#include "game/play/player/player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

constexpr int kBreakEffectLayer = 4;

GameContext& Context() { return GameContext::Instance(); }
int32_t Mode() { return Context().current->mode; }

// One more of a play-history count, unless a replay is being watched.
void Count(const std::string& key) {
  GameContext& context = Context();
  if (context.isReplay || !context.playHistory) return;
  context.playHistory->AddCapped(key, 1, PlayHistoryData::kCountCap);
}

void PlaySound(const std::string& name) {
  if (const auto& sound = Context().sound) sound->PlaySE(name);
}

// Whether `p` lies outside the vanish border.
bool Outside(const VanishBorder& border, const Vamt::Vect<double>& p) {
  return border.Top > p.y || p.y > border.Bottom || border.Left > p.x || p.x > border.Right;
}

}  // namespace

Enemy::Enemy(const Vamt::Vect<double>& position, int drawLayer)
    : Vamt::GeneralObj(drawLayer, kUpdateLayer), position(position) {}

Enemy::~Enemy() = default;

// A kind that asked for a wider alignment than the store's would come from
// the common heap.
void* Enemy::operator new(std::size_t size, std::align_val_t alignment) {
  if (static_cast<std::size_t>(alignment) > EnemyStore::kAlignment) {
    return ::operator new(size, alignment);
  }
  return EnemyStore::Take(size);
}

void Enemy::operator delete(void* place, std::align_val_t alignment) noexcept {
  if (static_cast<std::size_t>(alignment) > EnemyStore::kAlignment) {
    ::operator delete(place, alignment);
    return;
  }
  EnemyStore::Give(place);
}

void Enemy::LoadProperty(const std::string& kindName) {
  const auto& properties = Context().enemyProperties;
  const auto found = properties.find(kindName);
  if (found == properties.end() || !found->second) {
    throw std::runtime_error("the enemy property record \"" + kindName + "\" is not loaded");
  }
  property_ = found->second;
  const EnemyProperty& p = *property_;
  AttackRange = Vamt::TruncateToInt(p.Number("AttackRange"));
  HitRange = Vamt::TruncateToInt(p.Number("HitRange"));
  SetAngle(p.Number("InitAngle"));
  BreakedRotateAngle = p.Number("BreakedRotateAngle");
  HitSEName = p.Text("HitSEName");
  DeathSEName = p.Text("DeathSEName");
  GraphicName = p.Text("GraphicName");
  EffectGraphicName = p.Text("EffectGraphicName");
  knockVelocity = Vamt::Vect<double>(3, -3, 0);
  BaseSpeed = p.Number("BaseSpeed");
  const double randomSpeed = p.Number("RandomSpeed");
  if (randomSpeed > 0.0000001) {
    // The property check refuses a range too large for an int.
    const int k = kit::PlatformRandom(Vamt::TruncateToInt(randomSpeed * 10));
    BaseSpeed = k / 10.0 + BaseSpeed;
  }
  if (Mode() == Formula) {
    BaseSpeed = p.Number("ArrangeARatio") * BaseSpeed;
  } else if (Mode() == AirFlow) {
    BaseSpeed = p.Number("ArrangeCRatio") * BaseSpeed;
  }
  energy = p.GetEnergy();
  vanishBorder_ = p.GetVanishBorder();
  originOutsideBorder_ = Outside(vanishBorder_, Vamt::Vect<double>());
  pictureRadius_ = PictureRadius(GraphicName);
}

void Enemy::SetHistoryKeys(const std::string& label) {
  destroyedKey = label + "撃破";
  hitPlayerKey = label + "被弾";
}

void Enemy::KnockAway(const Vamt::Vect<double>& hitterPosition, double factor) {
  // A hitter at exactly the enemy's x sends it to the left.
  velocity = position.x > hitterPosition.x
                 ? knockVelocity
                 : Vamt::Vect<double>(-knockVelocity.x, knockVelocity.y, 0);
  velocity = velocity * factor;
  state = 0;
}

void Enemy::UseCircleChecks() {
  attackCheck = std::make_unique<EnemyAttackCheckCommon>();
  hitCheck = std::make_unique<EnemyHitCheckCommon>();
  circleAttack_ = attackCheck.get();
  circleHit_ = hitCheck.get();
}

bool Enemy::AttackReaches(const Player& player) const {
  if (circleAttack_ && attackCheck.get() == circleAttack_) {
    return EnemyAttackCheckCommon::Reaches(*this, player);
  }
  return attackCheck->CheckPlayer(*this, player);
}

bool Enemy::HitReaches(const Player& player) const {
  if (circleHit_ && hitCheck.get() == circleHit_) return EnemyHitCheckCommon::Reaches(*this, player);
  return hitCheck->CheckPlayer(*this, player);
}

bool Enemy::HitReaches(const Effect& effect) const {
  if (circleHit_ && hitCheck.get() == circleHit_) return EnemyHitCheckCommon::Reaches(*this, effect);
  return hitCheck->CheckEffect(*this, effect);
}

void Enemy::CheckVanish() {
  // In Formula the border looks at the trail's oldest entry, in every state:
  // an enemy never knocked away is tested at the trail's first point (0, 0)
  // and so stays in the run. Replays depend on it. Only a knock resets the
  // trail and only a knocked enemy (state 0) pushes it, and no state leads
  // back from 0 to play, so an enemy in play still holds that first point:
  // its answer, the same every frame, was found with the border, and a
  // crowd of thousands waits on neither the trail nor the border.
  if (Mode() == Formula) {
    if (state > 0 ? originOutsideBorder_
                  : Outside(vanishBorder_, trail.positions[AfterImageTrail::kLength - 1])) {
      state = -1;
    }
  } else if (Outside(vanishBorder_, position)) {
    state = -1;
  }
}

void Enemy::Die(const Vamt::Vect<double>&) { Explode(); }

void Enemy::Explode() {
  state = -1;
  if (auto mediator = GetMediator().lock()) {
    mediator->AddEffect(std::make_shared<HeroDeathEffect>(position, kBreakEffectLayer));
  }
}

bool Enemy::OnHit(const Vamt::Vect<double>& hitterPosition) {
  if (!(-30 < position.x && position.x <= 670)) return true;
  if (explodeOnHit) {
    Die(hitterPosition);
  } else {
    double factor = 1;
    if (Mode() == Formula) {
      trail.Reset(position, Angle());
      factor = 3;
    }
    KnockAway(hitterPosition, factor);
    Count(destroyedKey);
  }
  PlaySound(HitSEName);
  return true;
}

void Enemy::CheckCollision(const std::string& soundName) {
  // Knocked away, the enemy neither hurts nor is hit: nothing to look at.
  if (state == 0) return;
  Mediator* const mediator = LiveMediator();
  if (!mediator) return;
  for (const std::shared_ptr<Player>& player : mediator->GetPlayerList()) {
    if (state != 0 && !player->dead && player->CanBeHurt() &&
        AttackReaches(*player)) {
      player->dead = true;
      if (PlayerManage* players = mediator->Players()) players->playerHit = true;
      Count(hitPlayerKey);
      PlaySound(soundName);
    }
    // The dead flag is read again: a player just killed does not hit.
    if (state != 0 && !player->dead && player->attackTimer != 0 &&
        HitReaches(*player)) {
      if (!player->CanBeHurt() || Mode() == AirFlow) explodeOnHit = true;
      OnHit(player->position);
      // The nutrients are credited whatever OnHit did, even when the enemy
      // was too far out to be knocked.
      const double w = energy.Weight / 0.1;
      const double values[Player::kNutrientCount] = {energy.Cal, energy.Fe, energy.K,
                                                     energy.Car, energy.B1, energy.B2,
                                                     energy.C,   energy.Fiber};
      for (int i = 0; i < Player::kNutrientCount; ++i) {
        player->nutrientSums[i] = w * values[i] + player->nutrientSums[i];
      }
      player->weightSum = energy.Weight + player->weightSum;
    }
  }
  // Only an enemy still in play (state above 0) can be hit by an effect.
  if (state <= 0) return;
  EffectManage* const effects = mediator->Effects();
  if (!effects) return;
  // A hit may append an effect (a break effect, a cabbage's projectile) to
  // this very list; a list keeps its positions, and the walk meets the new
  // effect too.
  auto& list = effects->GetList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    const Effect& effect = **it;
    if (state > 0 && effect.canHitEnemies && HitReaches(effect)) {
      if (Mode() == AirFlow) explodeOnHit = true;
      OnHit(effect.position);
    }
  }
}

void Enemy::CollideAndSpin() {
  CheckCollision(DeathSEName);
  if (state == 0) {
    SetAngle(BreakedRotateAngle + Angle());
    trail.Push(position, Angle());
  }
}

void Enemy::Draw() { DrawPictureWithTrail(1.0); }

void Enemy::DrawPictureWithTrail(double scale) {
  const Vamt::DrawControl& drawer = *Drawer();
  if (state == 0 && Mode() == Formula) trail.Draw(drawer, EffectGraphicName);
  // Asked before the picture's name is touched: an enemy far off the screen
  // then reads only its hot fields.
  if (!MayShowOnScreen(position, pictureRadius_)) return;
  drawer.DrawGraphWithKey(position, GraphicName, scale, Angle(), 0);
}

Vamt::Vect<double> Enemy::VelocityUpScreen(double degrees, double speed) {
  const double a = degrees * Vamt::kDegreesToRadians;
  return Vamt::Vect<double>(std::cos(a) * speed, -(std::sin(a) * speed), 0);
}

void Enemy::AimAlongFlight(const Vamt::Vect<double>& v) {
  const uint64_t x = std::bit_cast<uint64_t>(v.x);
  const uint64_t y = std::bit_cast<uint64_t>(v.y);
  if (x != flightBits_[0] || y != flightBits_[1]) {
    flightBits_[0] = x;
    flightBits_[1] = y;
    flightAngleKnown_ = false;
  }
  angleAlongFlight_ = true;
}

double Enemy::Angle() const {
  if (!angleAlongFlight_) return angle_;
  if (!flightAngleKnown_) {
    const double x = std::bit_cast<double>(flightBits_[0]);
    const double y = std::bit_cast<double>(flightBits_[1]);
    flightAngle_ = std::atan2(y, x) * Vamt::kRadiansToDegrees - 90;
    flightAngleKnown_ = true;
  }
  return flightAngle_;
}
