// The mediator's three common services.
#include "game/play/run/mediator.h"

#include "game/play/effects/effect_manage.h"
#include "game/play/player/player_manage.h"
#include "game/play/ships/ship_manage.h"

// Locks the weak link only for the length of the call, so the pointer it returns stays valid only
// while the scene still holds the player manager.
PlayerManage* Mediator::LockedPlayers() const { return playerManage.lock().get(); }

EffectManage* Mediator::LockedEffects() const { return effectManage.lock().get(); }

// Takes the raw pointers once. A link that is empty at this point makes Players or Effects yield
// null until Unlink, even if a manager is linked later.
void Mediator::Link() {
  players_ = playerManage.lock().get();
  effects_ = effectManage.lock().get();
  linked_ = true;
}

// Clears the flag first so that Players and Effects go back to locking the weak links.
void Mediator::Unlink() {
  linked_ = false;
  players_ = nullptr;
  effects_ = nullptr;
}

void Mediator::AddEffect(std::shared_ptr<Effect> effect) {
  if (EffectManage* manage = Effects()) manage->Add(std::move(effect));
}

// Returns the manager's own list, so a caller's changes reach the manager. The shared fallback
// list is cleared on each fallback call, so anything put in it does not last.
std::list<std::shared_ptr<Player>>& Mediator::GetPlayerList() {
  if (PlayerManage* manage = Players()) return manage->GetList();
  static std::list<std::shared_ptr<Player>> none;
  none.clear();
  return none;
}

// Always locks the weak link, even after Link.
std::list<std::shared_ptr<Ship>>& Mediator::GetShipList() {
  if (auto manage = shipManage.lock()) return manage->GetList();
  static std::list<std::shared_ptr<Ship>> none;
  none.clear();
  return none;
}
