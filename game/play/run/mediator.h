// The hub through which the objects of a run reach the four managers. It
// holds only weak links, so it never keeps a manager alive; the run's scene
// owns the managers and the mediator for the whole run.
#pragma once

#include <list>
#include <memory>

class PlayerManage;
class ShipManage;
class EnemyManage;
class EffectManage;
class Player;
class Ship;
class Effect;

class Mediator {
 public:
  // Hands the effect to the effect manager (a null effect is ignored). It
  // joins the registry at the end of the current pass: drawn in this frame,
  // first updated in the next.
  void AddEffect(std::shared_ptr<Effect> effect);
  // The player manager's own list (the player, then the hero), or an empty
  // list when the link yields no manager.
  std::list<std::shared_ptr<Player>>& GetPlayerList();
  // The ship manager's own list, or an empty list (no ships in AirFlow).
  std::list<std::shared_ptr<Ship>>& GetShipList();

  std::weak_ptr<PlayerManage> playerManage;
  std::weak_ptr<ShipManage> shipManage;
  std::weak_ptr<EnemyManage> enemyManage;
  std::weak_ptr<EffectManage> effectManage;
};
