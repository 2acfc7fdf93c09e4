// Stand-in bodies of the ships and the spawning until they are built; their
// own files replace this file.
#include "game/play/ships/base_ship.h"
#include "game/play/ships/base_ship_coast.h"
#include "game/play/ships/base_ship_coast_rev.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_generator.h"
#include "game/play/ships/ship_manage.h"

// GeneralObj gets 1, 1, and velocity is left at its default: there is no mode check.
Ship::Ship(const Vamt::Vect<double>& position) : Vamt::GeneralObj(1, 1), position(position) {}
// Does nothing, so ships neither move nor carry riders.
void Ship::MoveAndLand() {}
// Returning true keeps every ship alive for good.
bool Ship::Update() { return true; }
BaseShip::BaseShip(const Vamt::Vect<double>& position, int32_t deckOffset)
    : Ship(position), deckOffset(deckOffset) {}
// Draws nothing and lands nothing.
void BaseShip::Draw() {}
void BaseShip::LandEnemy(const std::shared_ptr<Enemy>&) {}
void BaseShip::LandPlayer(const std::shared_ptr<Player>&) {}
// Both ramp ships draw nothing and land nothing here.
BaseShipCoast::BaseShipCoast(const Vamt::Vect<double>& position) : Ship(position) {}
void BaseShipCoast::Draw() {}
void BaseShipCoast::LandEnemy(const std::shared_ptr<Enemy>&) {}
void BaseShipCoast::LandPlayer(const std::shared_ptr<Player>&) {}
BaseShipCoastRev::BaseShipCoastRev(const Vamt::Vect<double>& position) : Ship(position) {}
void BaseShipCoastRev::Draw() {}
void BaseShipCoastRev::LandEnemy(const std::shared_ptr<Enemy>&) {}
void BaseShipCoastRev::LandPlayer(const std::shared_ptr<Player>&) {}
// Null for every type, so ShipManage adds no ship.
std::unique_ptr<Ship> ShipGenerator::Generate(int, const Vamt::Vect<double>&) { return nullptr; }
// Reads nothing, and the map stays as it was.
void ShipManage::LoadMap(const std::string&) {}
// No ship spawns; only the base update runs.
bool ShipManage::Update() { return Vamt::TypeManage<Ship>::Update(); }
EnemyManage::EnemyManage(const std::shared_ptr<Vamt::GeneralObjManage>& registry)
    : Vamt::TypeManage<Enemy>(registry) {}
EnemyManage::~EnemyManage() = default;
void EnemyManage::CreateGenerators() {}
// Spawns nothing and never acts on clearAll.
bool EnemyManage::Update() { return Vamt::TypeManage<Enemy>::Update(); }
