/*
 * Builds a test world that mirrors a run's setup without its scene. The constructor loads the
 * shipped properties with every enemy's attack range neutralised, fills the GameContext singleton,
 * creates the registry and mediator, and adds a frame-counter object before the managers, so each
 * Tick advances the counter first. NotingEnemyManage wraps the enemy manager: it records each
 * added enemy's frame, kind and position, and the PlatformRandom arguments of its own update,
 * taken from the recorded call log from the size it had before. The destructor resets the context
 * members the constructor set, so worlds built one after another do not share them.
 */
#include "ships_world.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/play/enemies/cabbage.h"
#include "game/play/enemies/carrot.h"
#include "game/play/enemies/eggplant.h"
#include "game/play/enemies/radish.h"
#include "game/play/enemies/shobon.h"
#include "game/play/enemies/tomato.h"
#include "game/play/enemies/wasabi.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/ships/base_ship.h"
#include "framework/sound_control.h"
#include "game/state/enemy_property.h"
#include "game/state/game_context.h"
#include "game/state/play_history_data.h"
#include "game/state/player_property.h"
#include "kit/call_log.h"
#include "kit/log.h"
#include "support/frame_counter_tick.h"

namespace ships_test {

namespace {

// Reads a whole file from the source tree in binary mode by streaming its buffer into a string;
// the path is relative to TAVRINEK_SOURCE_DIR, not to the working folder.
std::string ShippedFile(const std::string& relativePath) {
  std::ifstream in(std::filesystem::path(TAVRINEK_SOURCE_DIR) / relativePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped property files, except that every small enemy's attack
// reaches no further than its centre: its "AttackRange" is minus the player's
// "HitRange", so their sum is 0 and the attack check never finds contact.
void LoadHarmlessProperties(test_support::DataTree& tree) {
  const std::string players = ShippedFile("data/property/player_data.json");
  picojson::value playerRoot;
  picojson::parse(playerRoot, players);
  // The negated HitRange becomes every enemy's AttackRange below; for example, HitRange 4 gives
  // AttackRange -4, so their sum is 0.
  const double hitRange = playerRoot.get("Player").get("HitRange").get<double>();
  picojson::value enemyRoot;
  picojson::parse(enemyRoot, ShippedFile("data/property/enemy_data.json"));
  // Every top-level record is changed, whatever its key, so no kind loaded below keeps its shipped
  // range.
  for (auto& [kind, record] : enemyRoot.get<picojson::object>()) {
    record.get<picojson::object>()["AttackRange"] = picojson::value(-hitRange);
  }
  // The player file is written back unchanged; only the enemy file is reserialised.
  tree.Write("data/property/player_data.json", players);
  tree.Write("data/property/enemy_data.json", enemyRoot.serialize());

  // Properties are loaded from the working tree just written, so they carry the altered ranges.
  GameContext& context = GameContext::Instance();
  context.playerProperty = std::make_shared<PlayerProperty>();
  context.playerProperty->Load("data/property/player_data.json", {"Player", "HeroPlayer"});
  // Clearing first drops kinds left by an earlier world; each of the seven kinds then gets its own
  // EnemyProperty under its name.
  context.enemyProperties.clear();
  for (const char* kind : {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"}) {
    auto property = std::make_shared<EnemyProperty>();
    property->Load("data/property/enemy_data.json", {kind});
    context.enemyProperties[kind] = property;
  }
}

}  // namespace

// Matches the exact dynamic type, so a subclass of one of these types is not matched and yields
// kKindCount.
Kind KindOf(const Enemy& enemy) {
  const std::type_info& type = typeid(enemy);
  if (type == typeid(Carrot)) return kCarrot;
  if (type == typeid(Radish)) return kRadish;
  if (type == typeid(Cabbage)) return kCabbage;
  if (type == typeid(Eggplant)) return kEggplant;
  if (type == typeid(Tomato)) return kTomato;
  if (type == typeid(Wasabi)) return kWasabi;
  if (type == typeid(Shobon)) return kShobon;
  return kKindCount;
}

void NotingEnemyManage::Add(std::shared_ptr<Enemy> enemy) {
  // The frame noted is the context's score, which serves as the frame counter (see Frame); a null
  // enemy is passed on to the base but not noted.
  if (enemy) spawns.push_back({GameContext::Instance().current->score, KindOf(*enemy), enemy->position});
  EnemyManage::Add(std::move(enemy));
}

bool NotingEnemyManage::Update() {
  // The log size before the base update marks where this update's calls begin, so draws holds only
  // this update's PlatformRandom arguments and replaces the previous list.
  const size_t before = kit::test::RecordedCalls().Calls().size();
  const bool result = EnemyManage::Update();
  draws = CallArguments("PlatformRandom", before);
  return result;
}

ShipsWorld::ShipsWorld(const WorldOptions& options) {
  // The recording back end is installed first, so every later kit call, including the property and
  // sound loads, is logged.
  backend = &kit::test::UseRecordingBackend();
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  LoadHarmlessProperties(tree);
  // With no map option, no map file is written and LoadMap below finds none.
  if (options.map) tree.Write("data/stage/map_origin.txt", *options.map);

  GameContext& context = GameContext::Instance();
  context.current = std::make_shared<ScoreData>(0);
  context.current->mode = options.mode;
  context.current->level = options.level;
  context.playHistory = std::make_shared<PlayHistoryData>();
  context.sound = std::make_shared<Vamt::SoundControl>();
  context.sound->LoadSE("se_landing.wav", "data/sound/SE/se_landing.wav");

  registry = std::make_shared<Vamt::GeneralObjManage>();
  mediator = std::make_shared<Mediator>();
  // Added before any manager, the frame counter runs first in each registry pass.
  registry->AddProcObj(std::make_shared<test_support::FrameCounterTick>());
  if (options.players) playerManage = Vamt::MakeManage<PlayerManage>(registry, mediator);
  // AirFlow has no ship manager, so shipManage stays null and the mediator receives null.
  if (options.mode != AirFlow) {
    shipManage = Vamt::MakeManage<ShipManage>(registry, mediator);
    shipGenerator = std::make_shared<ShipGenerator>();
    shipManage->generator = shipGenerator;
    // Seven starting ships at x 64, 192, ... up to 832 (64 + 128 * 6), all at y 400.
    for (int k = 0; k < 7; ++k) {
      shipManage->Add(std::make_shared<BaseShip>(Vamt::Vect<double>(64 + 128 * k, 400, 0), -30));
    }
    shipManage->LoadMap("map_origin.txt");
  }
  enemyManage = Vamt::MakeManage<NotingEnemyManage>(registry, mediator);
  enemyGenerator = std::make_shared<EnemyGenerator>(mediator);
  enemyManage->generator = enemyGenerator;
  mediator->playerManage = playerManage;
  mediator->enemyManage = enemyManage;
  mediator->shipManage = shipManage;
  // Frame() reads this score, so tests measure frames as differences from CounterStart(mode).
  context.current->score = CounterStart(options.mode);
  registry->MergePending();
}

ShipsWorld::~ShipsWorld() {
  GameContext& context = GameContext::Instance();
  context.playerProperty.reset();
  context.enemyProperties.clear();
  context.current.reset();
  context.playHistory.reset();
  context.sound.reset();
}

// Counts PlaySoundHandle calls over the whole log whose first argument, a handle narrowed from
// int64 to int, the back end maps to the file under data/sound/SE/.
int ShipsWorld::Plays(const std::string& soundFile) const {
  int plays = 0;
  for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
    if (call.name == "PlaySoundHandle" &&
        backend->PathOf(static_cast<int>(std::get<int64_t>(call.args[0]))) ==
            "data/sound/SE/" + soundFile) {
      ++plays;
    }
  }
  return plays;
}

void ShipsWorld::Tick() { registry->Update(); }

int32_t ShipsWorld::Frame() const { return GameContext::Instance().current->score; }

// The fixed seed makes the output the same for a given size; each byte keeps the low eight bits of
// state >> 16.
std::string NoiseBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Scans from index from to the end; calls with no arguments are skipped, and a first argument that
// is not int64_t makes std::get throw.
std::vector<int64_t> CallArguments(const std::string& name, size_t from) {
  std::vector<int64_t> out;
  const auto& calls = kit::test::RecordedCalls().Calls();
  for (size_t i = from; i < calls.size(); ++i) {
    if (calls[i].name == name && !calls[i].args.empty()) {
      out.push_back(std::get<int64_t>(calls[i].args[0]));
    }
  }
  return out;
}

}  // namespace ships_test
