// The Fate mode's hero: the "HeroPlayer" reach and picture scale, the aura
// from its first landing on, the summon circle at each landing, and its
// departure with a final attack once its time limit is up.
#include "game/play/player/hero_player.h"

#include <cmath>

#include "framework/animation_graphic.h"
#include "framework/units.h"
#include "game/play/effects/hero_death_effect.h"
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/state/game_context.h"
#include "game/state/player_property.h"
#include "game/state/score_data.h"
#include "kit/kit.h"

namespace {

constexpr const char* kHeroRecord = "HeroPlayer";
constexpr int kAuraCells = 8;
constexpr double kAuraInterval = 2;
constexpr double kAuraRaise = 10;
constexpr int kHalfTransparent = 128;

}  // namespace

HeroPlayer::HeroPlayer(const Vamt::Vect<double>& start, int drawLayer,
                       const std::shared_ptr<Vamt::Input>& input)
    : Player(start, drawLayer, input) {
  if (const auto& property = GameContext::Instance().playerProperty) {
    EnhanceRate = property->Number("EnhanceRate", kHeroRecord);
    AttackRange = Vamt::TruncateToInt(property->Number("AttackRange", kHeroRecord));
  }
  if (Drawer()) {
    auraAnimation.SetGraphic(
        Vamt::MakeSheetAnimation(Drawer(), "active_attack_eff.bmp", kAuraCells, kAuraCells));
  }
}

bool HeroPlayer::Update() {
  // The frames run so far against the limit, in 64 bits and compared rather
  // than subtracted, so that no limit read from a replay file can overflow.
  if (int64_t{RunCounter()} - kCounterOffset >= timeLimit) {
    dead = true;
    AddEffect(std::make_shared<HeroFinalAttackEffect>(position, kEffectDrawLayer));
    PlaySE("se_megacrush.wav");
  }
  return Player::Update();
}

void HeroPlayer::Die() {
  Player::Die();
  AddEffect(std::make_shared<HeroDeathEffect>(position, kEffectDrawLayer));
}

void HeroPlayer::OnLand() {
  summonCircleFrame = 0;
  auraOn = true;
  PlaySE("se_front.wav");
}

void HeroPlayer::Draw() {
  if (auraOn) {
    kit::SetBlendMode(kit::kBlendAdd, kHalfTransparent);
    const Vamt::Vect<double> at(position.x, position.y - kAuraRaise, position.z);
    if (std::isfinite(at.x) && std::isfinite(at.y)) {
      auraAnimation.Update(at, kAuraInterval, 0, 1);
    }
    kit::SetBlendMode(kit::kBlendAlpha, kHalfTransparent);
    Player::Draw();
  }
  kit::SetBlendMode(kit::kBlendNone, 255);
}
