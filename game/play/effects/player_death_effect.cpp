// The player's death explosion.
#include "game/play/effects/player_death_effect.h"

PlayerDeathEffect::PlayerDeathEffect(const Vamt::Vect<double>& position, int drawLayer)
    : Effect(position, drawLayer) {
  // Six cells, each shown for four frames by Draw, so the loop lasts 24 frames.
  SetSheet(explosionAnimation, "explosion.png", 6, 6, 1);
}

PlayerDeathEffect::~PlayerDeathEffect() = default;

// Ends only once Draw has set kShownState.
bool PlayerDeathEffect::Update() { return UntilLoopShown(); }

void PlayerDeathEffect::Draw() { DrawOneLoop(explosionAnimation, 4.0); }
