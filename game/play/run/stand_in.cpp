// Stand-in body of the run's scene until it is built; the scene's own file
// replaces this file.
#include "game/play/run/zorvel_scene.h"

#include "game/play/display/main_frame_object.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/player/hero_player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/generators.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_generator.h"
#include "game/play/ships/ship_manage.h"

ZorvelScene::ZorvelScene() = default;
ZorvelScene::~ZorvelScene() = default;
bool ZorvelScene::Update() { return true; }
void ZorvelScene::UpdateObjects() {}
void ZorvelScene::DrawObjects() {}
void ZorvelScene::ReadReplay(std::FILE*) {}
void ZorvelScene::SeedNewRun() {}
