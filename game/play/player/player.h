// The character the user steers: it runs along the ships (or flies in
// AirFlow), attacks, keeps a trail of past positions for its after-images,
// counts the distance it moves and gathers the nutrients of what it hits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/animation.h"
#include "framework/general_obj.h"
#include "framework/input.h"
#include "framework/vect.h"

class Effect;
class PlayerAttackEffect;
class EffectGenerator;

class Player : public Vamt::GeneralObj {
 public:
  static constexpr int kTrailLength = 9;
  static constexpr int kNutrientCount = 8;
  // Values of `state`.
  static constexpr int32_t kOnShip = 0;
  static constexpr int32_t kInAir = 2;
  static constexpr int32_t kRising = 5;
  // The draw layer of every effect a player makes.
  static constexpr int kEffectDrawLayer = 4;

  Player(const Vamt::Vect<double>& start, int drawLayer, const std::shared_ptr<Vamt::Input>& input);
  ~Player() override;

  void Draw() override;
  // Ends the current attack effect.
  virtual void Die();
  // Called in the frame the player lands on a ship.
  virtual void OnLand() {}
  // Whether enemies' attacks hurt this player.
  virtual bool CanBeHurt() { return true; }
  // One frame; false once the player is dead.
  bool Update() override;

  int32_t pressChainCount = 0;
  int32_t summonCircleFrame = -1;
  int32_t megaCrushCharges = 3;
  double EnhanceRate = 0;
  std::weak_ptr<Vamt::Input> input;
  Vamt::Animation bodyAnimation;
  std::array<Vamt::Animation, kTrailLength> afterImages;
  // Index 0 is the newest.
  std::array<Vamt::Vect<double>, kTrailLength> trail;
  // Calcium, iron, potassium, carotene, B1, B2, C, fibre.
  std::array<double, kNutrientCount> nutrientSums{};
  double weightSum = 0;
  std::shared_ptr<PlayerAttackEffect> currentAttackEffect;
  std::shared_ptr<EffectGenerator> effectGenerator;
  uint64_t pressWindow = 0;
  uint64_t commandLock = 0;
  Vamt::Vect<double> FallAccel;
  Vamt::Vect<double> AirSpeed;
  Vamt::Vect<double> RunSpeed;
  bool dead = false;
  int32_t attackTimer = 0;
  int32_t attackCooldown = 0;
  int32_t AttackRange = 0;
  int32_t HitRange = 0;
  // 2 in the air, 0 standing on a ship, 5 rising (AirFlow).
  int32_t state = 2;
  int32_t prevState = 2;
  Vamt::Vect<double> position;
  Vamt::Vect<double> velocity;

 protected:
  // The run's game mode and frame counter (the current record's mode and
  // score; 0 and 0 without a record).
  static int32_t RunMode();
  static int32_t RunCounter();
  // Plays a sound effect of the run's sound store.
  static void PlaySE(std::string_view key);
  // Hands a new effect to the run's effect manager.
  void AddEffect(std::shared_ptr<Effect> effect);

 private:
  // Movement: the AirFlow flight, or running and falling along the ships.
  void Fly(int32_t held, int32_t counter);
  void Run(int32_t held);
  // Adds the length of this frame's velocity to the distance run.
  void CountDistance() const;
  // The newly pressed attack button: a command, a normal attack, and the
  // press chain (player_attack.cpp).
  void OnAttackPressed(const Vamt::Input& in);
  void StartRising();
  void StartNormalAttack();
  // The press-chain rule and the attack timers, every frame.
  void AdvanceAttack();
  // Dead, and through the player manager every player of the run with it.
  void SelfDestruct();
  void MoveTrail();
  void DrawAfterImages();
  void DrawSummonCircle();
};
