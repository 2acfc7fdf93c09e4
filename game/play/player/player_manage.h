// The manager of the player and the hero. Once an enemy has hit a player or
// the player has destroyed itself, it marks every player dead in each pass.
#pragma once

#include "framework/type_manage.h"
#include "game/play/player/player.h"

class PlayerManage : public Vamt::TypeManage<Player> {
 public:
  using Vamt::TypeManage<Player>::TypeManage;
  bool Update() override;

  bool playerHit = false;
};
