// The hub through which the objects of a run reach the four managers. It
// holds only weak links, so it never keeps a manager alive; the run's scene
// owns the managers and the mediator for the whole run, and so may pin the
// links for the run (Link), sparing every object's lookups the weak links'
// locking.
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

  // The player manager and the effect manager: the pinned ones after Link,
  // else what the weak links yield now (null when nothing).
  // Inline: thousands of enemies ask every frame.
  PlayerManage* Players() const { return linked_ ? players_ : LockedPlayers(); }
  EffectManage* Effects() const { return linked_ ? effects_ : LockedEffects(); }
  // Pins the managers the weak links yield now, for as long as their owner
  // keeps them; Unlink goes back to the weak links.
  void Link();
  void Unlink();

  std::weak_ptr<PlayerManage> playerManage;
  std::weak_ptr<ShipManage> shipManage;
  std::weak_ptr<EnemyManage> enemyManage;
  std::weak_ptr<EffectManage> effectManage;

 private:
  PlayerManage* LockedPlayers() const;
  EffectManage* LockedEffects() const;

  bool linked_ = false;
  PlayerManage* players_ = nullptr;
  EffectManage* effects_ = nullptr;
};
