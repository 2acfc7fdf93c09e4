// Stand-in bodies of the enemies until they are built; the enemies' own
// files replace this file.
#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"

// The after-image trail does nothing here: Reset and Push keep no positions, and Draw puts nothing
// on screen.
void AfterImageTrail::Reset(const Vamt::Vect<double>&, double) {}
void AfterImageTrail::Push(const Vamt::Vect<double>&, double) {}
void AfterImageTrail::Draw(Vamt::DrawControl&, const std::string&) const {}
Enemy::Enemy(const Vamt::Vect<double>& position, int drawLayer)
    : Vamt::GeneralObj(drawLayer, kUpdateLayer), position(position) {}
Enemy::~Enemy() = default;
void Enemy::LoadProperty(const std::string&) {}
void Enemy::CheckVanish() {}
// The hitter's position is ignored. Dying goes straight to Explode, which only marks the enemy
// with state -1.
void Enemy::Die(const Vamt::Vect<double>&) { Explode(); }
// Every hit is reported as landing.
bool Enemy::OnHit(const Vamt::Vect<double>&) { return true; }
void Enemy::CheckCollision(const std::string&) {}
void Enemy::Explode() { state = -1; }

// Each kind gets a constructor on draw layer 3, an Update that always returns false, and a Draw
// that does nothing.
#define TAVRINEK_STAND_IN_ENEMY(Kind)                                              \
  Kind::Kind(const Vamt::Vect<double>& position) : Enemy(position, 3) {}            \
  bool Kind::Update() { return false; }                                            \
  void Kind::Draw() {}
TAVRINEK_STAND_IN_ENEMY(Carrot)
TAVRINEK_STAND_IN_ENEMY(Radish)
TAVRINEK_STAND_IN_ENEMY(Cabbage)
TAVRINEK_STAND_IN_ENEMY(Eggplant)
TAVRINEK_STAND_IN_ENEMY(Wasabi)
TAVRINEK_STAND_IN_ENEMY(Shobon)
Tomato::Tomato(const Vamt::Vect<double>& position, double) : Enemy(position, 3) {}
bool Tomato::Update() { return false; }
void Tomato::Draw() {}
