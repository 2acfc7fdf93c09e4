// The break effect of a bursting enemy or of the hero.
#include "game/play/effects/hero_death_effect.h"

#include "kit/kit.h"

HeroDeathEffect::HeroDeathEffect(const Vamt::Vect<double>& position, int drawLayer)
    : Effect(position, drawLayer) {
  SetSheet(breakAnimation, "break_eff.bmp", 16, 8, 2);
}

HeroDeathEffect::~HeroDeathEffect() = default;

bool HeroDeathEffect::Update() { return UntilLoopShown(); }

void HeroDeathEffect::Draw() {
  kit::SetBlendMode(kit::kBlendAdd, 255);
  DrawOneLoop(breakAnimation, 1.0);
  kit::SetBlendMode(kit::kBlendNone, 255);
}
