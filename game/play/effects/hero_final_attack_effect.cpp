// The final attack of the mega crush and of the departing hero.
#include "game/play/effects/hero_final_attack_effect.h"

#include <algorithm>

#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "kit/kit.h"

HeroFinalAttackEffect::HeroFinalAttackEffect(const Vamt::Vect<double>& position, int drawLayer)
    : Effect(position, drawLayer),
      FinalAttackRays{{{5.0, 30, 0},
                       {-6.0, 50, 1},
                       {-7.5, 100, 2},
                       {7.0, 180, 3},
                       {5.5, 260, 4},
                       {4.0, 220, 5},
                       {-5.8, 300, 6}}} {}

HeroFinalAttackEffect::~HeroFinalAttackEffect() = default;

bool HeroFinalAttackEffect::Update() {
  if (counter == 0 || counter == kHalfLife) {
    // The enemy manager, updated later in this pass, drops every enemy.
    if (auto mediator = GetMediator().lock()) {
      if (auto enemies = mediator->enemyManage.lock()) enemies->clearAll = true;
    }
  }
  counter += kCounterStep;
  return counter <= kLife;
}

// A picture under an alpha of 0 would change no pixel, so it is not handed
// to the kit, which would still scale and turn it (the burst grows to 2560
// pixels across).
void HeroFinalAttackEffect::Draw() {
  const int32_t n = RunFrameCounter();
  // The flash: opaque for the first half of the life, then fading out.
  const int flashAlpha = std::clamp(counter >= kHalfLife ? (kLife - counter) / 2 : 255, 0, 255);
  kit::SetBlendMode(kit::kBlendAlpha, flashAlpha);
  if (Drawer() && flashAlpha > 0) {
    Drawer()->DrawGraphWithKey(Vamt::ScreenCenter(), "white.png", 1.0, 0.0, 0);
  }

  // The burst and the rays: opaque while the counter is at most 255, gone
  // from kHalfLife on. The burst grows by the same step every frame.
  const int burstAlpha = std::clamp(kHalfLife - counter, 0, 255);
  kit::SetBlendMode(kit::kBlendAlpha, burstAlpha);
  if (Drawer() && burstAlpha > 0 && PositionIsDrawable()) {
    Drawer()->DrawGraphWithKey(position, "final_attack0.png",
                               counter / static_cast<double>(kHalfLife) * 5.0 * 4.0, 0.0, 0);
    for (const FinalAttackRay& ray : FinalAttackRays) {
      if ((int64_t{n} + ray.blinkPhase) % 3 == 0) continue;
      Drawer()->DrawGraphWithKey(position, "final_attack1.png", 1.0, n * ray.spin + ray.startAngle,
                                 0);
    }
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
}
