// The player manager's frame step: once a player has been hit (or has
// destroyed itself), every player of the run is marked dead, each frame.
#include "game/play/player/player_manage.h"

bool PlayerManage::Update() {
  if (playerHit) {
    for (const auto& player : GetList()) player->dead = true;
  }
  return Vamt::TypeManage<Player>::Update();
}
