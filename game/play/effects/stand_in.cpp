// Stand-in bodies of the effects until they are built; the effects' own
// files replace this file.
#include "game/play/effects/arrange_cabbage_effect.h"
#include "game/play/effects/hero_death_effect.h"
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/play/effects/player_death_effect.h"

// Defines the constructor, destructor, Update and Draw of one effect kind. The effect keeps only
// its position and layer, loads no sheet and draws nothing. Its Update returns false at once,
// which ends the effect at its first update.
#define TAVRINEK_STAND_IN_EFFECT(Kind)                                              \
  Kind::Kind(const Vamt::Vect<double>& position, int drawLayer) : Effect(position, drawLayer) {} \
  Kind::~Kind() = default;                                                          \
  bool Kind::Update() { return false; }                                             \
  void Kind::Draw() {}
TAVRINEK_STAND_IN_EFFECT(PlayerAttackEffect)
TAVRINEK_STAND_IN_EFFECT(PlayerDeathEffect)
TAVRINEK_STAND_IN_EFFECT(HeroDeathEffect)
TAVRINEK_STAND_IN_EFFECT(HeroFinalAttackEffect)
ArrangeCabbageEffect::ArrangeCabbageEffect(const Vamt::Vect<double>& position, double, int drawLayer)
    : Effect(position, drawLayer) {}
ArrangeCabbageEffect::~ArrangeCabbageEffect() = default;
// Like the kinds above, the projectile gets no velocity and no hit radius, cannot hit enemies, and
// ends at its first update.
bool ArrangeCabbageEffect::Update() { return false; }
void ArrangeCabbageEffect::Draw() {}
