// The shield of the player's normal attack.
#include "game/play/effects/player_attack_effect.h"

PlayerAttackEffect::PlayerAttackEffect(const Vamt::Vect<double>& position, int drawLayer)
    : Effect(position, drawLayer) {
  // Six cells in one row; Draw shows each for six frames.
  SetSheet(shieldAnimation, "shield.png", 6, 6, 1);
}

PlayerAttackEffect::~PlayerAttackEffect() = default;

// The state is never changed here, so only kDone, set by the player, ends the effect.
bool PlayerAttackEffect::Update() { return state != kDone; }

void PlayerAttackEffect::Draw() {
  if (!Drawer() || !PositionIsDrawable()) return;
  if (state == kStrike) {
    shieldAnimation.Update(position, 6.0, 0.0, scale);
    // The run's frame counter, taken as degrees, turns the flash.
    Drawer()->DrawGraphWithKey(position, "flash.png", 1.0, RunFrameCounter(), 0);
  } else if (state == kSeal) {
    Drawer()->DrawGraphWithKey(position, "seal.png", 1.0, 0.0, 0);
  }
}
