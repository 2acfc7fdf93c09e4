// The base of every enemy: the frame skeleton shared by the kinds, the
// collision pass against players and effects, the knock-away, the explosion,
// the vanish border, the play-history counts, the nutrients it gives and the
// after-image trail of the Formula mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "framework/general_obj.h"
#include "framework/vect.h"
#include "game/play/enemies/after_image_trail.h"
#include "game/state/enemy_property.h"

class Enemy;
class Player;
class Effect;

// Does an effect or a player reach an enemy (hit checks), or the enemy a
// player (attack checks). Pure tests: they change nothing.
class EnemyCollisionCheckInterface {
 public:
  virtual ~EnemyCollisionCheckInterface() = default;
  virtual bool CheckEffect(const Enemy& enemy, const Effect& effect) = 0;
  virtual bool CheckPlayer(const Enemy& enemy, const Player& player) = 0;
};

// Each enemy starts on a cache line of its own (see the fields below).
class alignas(64) Enemy : public Vamt::GeneralObj {
 public:
  static constexpr int kUpdateLayer = 3;

  Enemy(const Vamt::Vect<double>& position, int drawLayer);
  ~Enemy() override;

  // Every enemy is made in the enemy store (see enemy_store.h).
  static void* operator new(std::size_t size, std::align_val_t alignment);
  // Serves both a deletion and a kind's constructor that throws: the store
  // knows the size of each of its places.
  static void operator delete(void* place, std::align_val_t alignment) noexcept;

  // Fills the property fields from the kind's record; the kind's
  // constructor calls it first. May draw one random number.
  virtual void LoadProperty(const std::string& kindName);
  // State -1 once outside the vanish border.
  virtual void CheckVanish();
  virtual void Die(const Vamt::Vect<double>& hitterPosition);
  virtual bool OnHit(const Vamt::Vect<double>& hitterPosition);
  // The collision pass; each kind's Update calls it once per frame.
  void CheckCollision(const std::string& soundName);
  // State -1 and a break effect.
  void Explode();
  // The draw that the kinds share (Tomato and Shobon draw themselves): the
  // trail when knocked away in Formula, then the picture at scale 1. One
  // operation for all of them, so that the draw pass over a crowd of mixed
  // kinds calls the same code again and again.
  void Draw() override;

  // A long Formula run keeps thousands of enemies far off the screen, and
  // each frame's passes visit every one: what the shared steps of those
  // passes (the registry's visit, the collision pass, the vanish test and
  // the draw) read of such an enemy lies in the object's first three cache
  // lines, the first two of them holding what the draw reads (the bases'
  // first fields, the state, the position and the picture's reach). The
  // border and the flight angle's cache come next, then the names,
  // nutrients, record and trail, and the kind's own fields last.
  bool explodeOnHit = false;
  bool mayRideShips = false;

 private:
  // Whether the vanish border leaves out the point (0, 0), where the Formula
  // mode tests an enemy in play (see CheckVanish): that test then reads no
  // more than this flag.
  bool originOutsideBorder_ = false;

 public:
  // 1 active, 0 knocked away, -1 to be removed; 2..4 phases of single kinds.
  int32_t state = 1;
  Vamt::Vect<double> position;

 protected:
  // Half the diagonal of GraphicName's picture: how far from the position
  // the picture can reach, whatever its angle (infinite when unknown).
  double pictureRadius_ = 0;

 public:
  int32_t AttackRange = 0;
  int32_t HitRange = 0;
  Vamt::Vect<double> velocity;

  // The drawing angle in degrees. A kind that points along its flight sets
  // it with AimAlongFlight, and it is worked out only when asked for: most
  // of a long run's crowd flies where no one draws it.
  double Angle() const;
  void SetAngle(double degrees) {
    angle_ = degrees;
    angleAlongFlight_ = false;
  }

 private:
  double angle_ = 0;

 public:
  std::unique_ptr<EnemyCollisionCheckInterface> hitCheck;
  std::unique_ptr<EnemyCollisionCheckInterface> attackCheck;

 private:
  // The checks UseCircleChecks made (null before, and for Shobon).
  const EnemyCollisionCheckInterface* circleAttack_ = nullptr;
  const EnemyCollisionCheckInterface* circleHit_ = nullptr;

  // The area outside which the enemy is removed.
  VanishBorder vanishBorder_;

  // The flight the angle follows: whether AimAlongFlight was the last to
  // set the angle, the velocity it was given (as bits), and whether the
  // angle of that velocity is known yet and what it is. An enemy keeps its
  // velocity for long stretches, so a known angle serves again for the same
  // velocity (the same bits: atan2 tells 0 from -0).
  bool angleAlongFlight_ = false;
  mutable bool flightAngleKnown_ = false;
  uint64_t flightBits_[2] = {0, 0};
  mutable double flightAngle_ = 0;

 public:
  double BaseSpeed = 0;
  double BreakedRotateAngle = 0;
  Vamt::Vect<double> knockVelocity;
  std::string HitSEName;
  std::string DeathSEName;
  std::string destroyedKey;
  std::string hitPlayerKey;
  std::string GraphicName;
  std::string EffectGraphicName;
  EnemyEnergy energy;

 protected:
  // The kind's record, as LoadProperty found it.
  const EnemyProperty& Property() const { return *property_; }
  // Sets the two play-history keys: label + "撃破" and label + "被弾".
  void SetHistoryKeys(const std::string& label);
  // Flies off up and away from the hitter: the knock velocity, mirrored when
  // the hitter is not left of the enemy, times `factor`; state 0.
  void KnockAway(const Vamt::Vect<double>& hitterPosition, double factor);
  // Makes the attack check, then the hit check, of the six small kinds.
  void UseCircleChecks();
  // The two checks' answers. While the enemy holds the circle checks that
  // UseCircleChecks made, their tests run here without a visit to the check
  // objects: a crowd of thousands then costs only the enemies' own memory.
  bool AttackReaches(const Player& player) const;
  bool HitReaches(const Player& player) const;
  bool HitReaches(const Effect& effect) const;
  // Skeleton steps 3 and 4: the collision pass with DeathSEName, then, if
  // knocked away, the spin by BreakedRotateAngle and the trail push.
  void CollideAndSpin();
  // Skeleton steps 5 and 6.
  bool FinishFrame() {
    CheckVanish();
    return true;
  }
  // The draw shared by the kinds: the trail when knocked away in Formula,
  // then GraphicName at the position, scaled, turned by the angle.
  void DrawPictureWithTrail(double scale);
  // A velocity of `speed` along `degrees` counted with y up (90 is straight
  // up the screen).
  static Vamt::Vect<double> VelocityUpScreen(double degrees, double speed);
  // Points the picture along `v`: the angle becomes atan2 of `v` in
  // degrees, less 90, worked out when Angle is next asked.
  void AimAlongFlight(const Vamt::Vect<double>& v);

 private:
  std::shared_ptr<const EnemyProperty> property_;

 public:
  // In the Formula mode the vanish test of a knocked enemy reads the trail's
  // oldest entry.
  AfterImageTrail trail;
};
