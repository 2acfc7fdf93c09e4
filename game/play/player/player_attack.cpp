// The player's attack button: the AirFlow commands (mega crush and rising),
// the normal attack with its strike and seal timers, the press chain, and
// self-destruction.
#include "game/play/effects/hero_final_attack_effect.h"
#include "game/play/effects/player_attack_effect.h"
#include "game/play/player/play_counts.h"
#include "game/play/player/player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/state/score_data.h"
#include "kit/kit.h"

namespace {

// The command list of AirFlow: patterns 0..7 make the player rise, the last
// one is the mega crush.
constexpr int32_t kLastRisingCommand = 7;
constexpr int32_t kMegaCrushCommand = 8;

constexpr int32_t kStrikeFrames = 30;
constexpr int32_t kCooldownFrames = 60;
constexpr uint64_t kPressWindowFrames = 15;
constexpr int32_t kChainThatDestroys = 6;
constexpr uint64_t kCommandLockFrames = 30;
constexpr int32_t kRisingHitRange = -8;

// The attack effect's states as the player sets them.
constexpr int32_t kEffectSealed = 2;
constexpr int32_t kEffectDone = 3;

}  // namespace

void Player::OnAttackPressed(const Vamt::Input& in) {
  const int32_t command = RunMode() == AirFlow && commandLock == 0 ? in.MatchCommand() : -1;
  if (command == kMegaCrushCommand) {
    if (megaCrushCharges > 0) {
      AddEffect(std::make_shared<HeroFinalAttackEffect>(position, kEffectDrawLayer));
      PlaySE("se_megacrush.wav");
      commandLock = kCommandLockFrames;
      --megaCrushCharges;
      player_counts::AddAttack();
    } else {
      SelfDestruct();
    }
  } else if (command >= 0 && command <= kLastRisingCommand) {
    StartRising();
  } else if (attackCooldown == 0) {
    StartNormalAttack();
  }

  // Every press continues or starts the chain, one that started nothing too.
  pressChainCount = pressWindow != 0 ? pressChainCount + 1 : 0;
  pressWindow = kPressWindowFrames;
}

void Player::StartRising() {
  state = kRising;
  velocity = {0, 0, 0};
  HitRange = kRisingHitRange;
  trail.fill(position);
}

void Player::StartNormalAttack() {
  currentAttackEffect =
      std::make_shared<PlayerAttackEffect>(Vamt::Vect<double>(0, 0, 0), kEffectDrawLayer);
  currentAttackEffect->position = position;
  currentAttackEffect->scale = EnhanceRate;
  AddEffect(currentAttackEffect);
  attackTimer = kStrikeFrames;
  attackCooldown = kCooldownFrames;
  player_counts::AddAttack();
}

void Player::AdvanceAttack() {
  if (pressChainCount >= kChainThatDestroys) SelfDestruct();
  if (attackTimer != 0) {
    --attackTimer;
    if (attackTimer <= 0) {
      attackTimer = 0;
      if (currentAttackEffect) currentAttackEffect->state = kEffectSealed;
    }
  }
  if (attackCooldown != 0) {
    if (currentAttackEffect) currentAttackEffect->position = position;
    --attackCooldown;
    if (attackCooldown <= 0) {
      attackCooldown = 0;
      if (currentAttackEffect) currentAttackEffect->state = kEffectDone;
    }
  }
  if (pressWindow != 0) --pressWindow;
  if (commandLock != 0) --commandLock;
}

void Player::SelfDestruct() {
  dead = true;
  if (auto mediator = GetMediator().lock()) {
    if (auto players = mediator->playerManage.lock()) players->playerHit = true;
  }
  PlaySE("selfkill.wav");
  player_counts::AddSelfDestruction();
}
