// Ships by their stage-map type.
#include "game/play/ships/ship_generator.h"

#include "game/play/ships/base_ship.h"
#include "game/play/ships/base_ship_coast.h"
#include "game/play/ships/base_ship_coast_rev.h"

std::unique_ptr<Ship> ShipGenerator::Generate(int type, const Vamt::Vect<double>& position) {
  switch (type) {
    case kFlat:
      // -30 is passed as the flat ship's deck offset.
      return std::make_unique<BaseShip>(position, -30);
    case kRampUp:
      return std::make_unique<BaseShipCoast>(position);
    case kRampDown:
      return std::make_unique<BaseShipCoastRev>(position);
    default:
      // A 0 from a damaged map line, and any other unknown type, gives null. ShipManage then adds
      // nothing for that slot but still advances the map.
      return nullptr;
  }
}
