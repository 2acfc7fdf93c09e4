// The base of every enemy: the frame skeleton shared by the kinds, the
// collision pass against players and effects, the knock-away, the explosion,
// the vanish border, the play-history counts, the nutrients it gives and the
// after-image trail of the Formula mode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/draw_control.h"
#include "framework/general_obj.h"
#include "framework/vect.h"
#include "game/state/enemy_property.h"

class Enemy;
class Player;
class Effect;

// Does an effect or a player reach an enemy (hit checks), or the enemy a
// player (attack checks).
class EnemyCollisionCheckInterface {
 public:
  virtual ~EnemyCollisionCheckInterface() = default;
  virtual bool CheckEffect(const std::shared_ptr<Enemy>& enemy,
                           const std::shared_ptr<Effect>& effect) = 0;
  virtual bool CheckPlayer(const std::shared_ptr<Enemy>& enemy,
                           const std::shared_ptr<Player>& player) = 0;
};

// Nine after-images, entry 0 the newest.
struct AfterImageTrail {
  static constexpr int kLength = 9;
  void Reset(const Vamt::Vect<double>& position, double angle);
  void Push(const Vamt::Vect<double>& position, double angle);
  void Draw(Vamt::DrawControl& drawer, const std::string& key) const;

  std::array<Vamt::Vect<double>, kLength> positions{};
  std::array<double, kLength> angles{};
};

class Enemy : public Vamt::GeneralObj, public std::enable_shared_from_this<Enemy> {
 public:
  static constexpr int kUpdateLayer = 3;

  Enemy(const Vamt::Vect<double>& position, int drawLayer);
  ~Enemy() override;

  virtual void LoadProperty(const std::string& kindName);
  // State -1 once outside the vanish border.
  virtual void CheckVanish();
  virtual void Die(const Vamt::Vect<double>& hitterPosition);
  virtual bool OnHit(const Vamt::Vect<double>& hitterPosition);
  // The collision pass; each kind's Update calls it once per frame.
  void CheckCollision(const std::string& soundName);
  // State -1 and a break effect.
  void Explode();

  std::string HitSEName;
  std::string DeathSEName;
  std::string destroyedKey;
  std::string hitPlayerKey;
  std::string GraphicName;
  std::string EffectGraphicName;
  bool explodeOnHit = false;
  double BaseSpeed = 0;
  double BreakedRotateAngle = 0;
  AfterImageTrail trail;
  EnemyEnergy energy;
  VanishBorder vanishBorder;
  std::unique_ptr<EnemyCollisionCheckInterface> hitCheck;
  std::unique_ptr<EnemyCollisionCheckInterface> attackCheck;
  Vamt::Vect<double> position;
  Vamt::Vect<double> velocity;
  Vamt::Vect<double> knockVelocity;
  // 1 active, 0 knocked away, -1 to be removed; 2..4 phases of single kinds.
  int32_t state = 1;
  int32_t AttackRange = 0;
  int32_t HitRange = 0;
  double angle = 0;
  bool mayRideShips = false;
};
