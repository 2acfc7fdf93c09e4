// The mediator's three common services.
#include "game/play/run/mediator.h"

#include "game/play/effects/effect_manage.h"
#include "game/play/player/player_manage.h"
#include "game/play/ships/ship_manage.h"

void Mediator::AddEffect(std::shared_ptr<Effect> effect) {
  if (auto manage = effectManage.lock()) manage->Add(std::move(effect));
}

std::list<std::shared_ptr<Player>>& Mediator::GetPlayerList() {
  if (auto manage = playerManage.lock()) return manage->GetList();
  static std::list<std::shared_ptr<Player>> none;
  none.clear();
  return none;
}

std::list<std::shared_ptr<Ship>>& Mediator::GetShipList() {
  if (auto manage = shipManage.lock()) return manage->GetList();
  static std::list<std::shared_ptr<Ship>> none;
  none.clear();
  return none;
}
