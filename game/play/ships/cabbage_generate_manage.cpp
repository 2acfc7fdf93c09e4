// Where a new Cabbage comes in.
#include "game/play/ships/cabbage_generate_manage.h"

#include "game/play/enemies/cabbage.h"
#include "game/play/run/generators.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/ship.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

// In the AirFlow mode no ship is looked up: the Cabbage enters at x 670, and its y is a
// PlatformRandom(440) draw shifted down by 20.
std::unique_ptr<Enemy> CabbageGenerateManage::Generate(EnemyGenerator* generator) {
  const auto& current = GameContext::Instance().current;
  if (current && current->mode == AirFlow) {
    const int y = kit::PlatformRandom(440) + 20;
    return std::make_unique<Cabbage>(Vamt::Vect<double>(670, y, 0));
  }
  // Each link from generator to mediator to ship list can be missing, and any missing link gives
  // null, which EnemyManage::Update skips.
  if (!generator) return nullptr;
  const auto mediator = generator->mediator.lock();
  if (!mediator) return nullptr;
  const auto& ships = mediator->GetShipList();
  if (ships.empty()) return nullptr;
  // Above the deck of the newest ship.
  const Vamt::Vect<double>& ship = ships.back()->position;
  // For example, a newest ship at y 400 puts the Cabbage at y 400 - 30 - 48 = 322.
  return std::make_unique<Cabbage>(Vamt::Vect<double>(ship.x, ship.y - 30 - 48, 0));
}
