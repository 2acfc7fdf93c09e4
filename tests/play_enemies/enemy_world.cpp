/*
 * Builds a small game run for the enemy tests. It makes fixture JSON enemy records, a recording
 * back end with set picture sizes, loaded pictures and sounds, and the player, effect and enemy
 * managers joined through the mediator. The constructor writes the fixture file and loads each
 * kind's property from it, so per-kind overrides only take effect when a world is built. Frame
 * clears the recorded kit calls before its update and draw passes, so SoundsPlayed and Draws read
 * only that frame. The destructor detaches the picture store and ends the platform.
 */
#include "enemy_world.h"

#include <cctype>
#include <cstdio>

#include <picojson.h>

#include "game/play/player/hero_player.h"
#include "game/state/enemy_property.h"
#include "game/state/game_context.h"
#include "game/state/play_history_data.h"
#include "kit/kit.h"

namespace enemy_test {

namespace {

// Each kind listed here gets a record in the fixture and a property loaded into the context.
const char* const kKinds[] = {"Carrot", "Radish", "Cabbage", "Eggplant",
                              "Tomato", "Wasabi", "Shobon"};

// Values shared by every kind before its own members and a test's overrides are laid over them.
const char* kBaseRecord = R"({
  "AttackRange": 10, "HitRange": 20, "InitAngle": 0, "BreakedRotateAngle": 12,
  "HitSEName": "se_hit.wav", "DeathSEName": "se_death.wav",
  "BaseSpeed": 2, "RandomSpeed": 0, "ArrangeARatio": 2, "ArrangeCRatio": 0.5,
  "Energy": {"Cal": 1, "Fe": 2, "K": 3, "Car": 4, "B1": 5, "B2": 6, "C": 7, "Fiber": 8,
             "Weight": 0.5},
  "VanishBorder": {"Left": -200, "Right": 900, "Top": -200, "Bottom": 700}
})";

// For example, Shobon's record ends with a VanishBorder Left of -400 in place of the base -200.
const std::map<std::string, std::string> kOwnMembers = {
    {"Radish", R"({"BaseSpeed": 4, "Accel": 1, "FlipHeight": 102})"},
    {"Cabbage", R"({"SpeedX": -2, "SpeedY": 1, "RotateAngle": 5})"},
    {"Tomato", R"({"FisrtSpeedX": -3, "BurstPosX": 600})"},
    {"Wasabi", R"({"InitAngle": 180, "BaseSpeed": 3, "TransPosX": 600, "TransAngleRange": 30,
                   "TransBaseSpeed": 4, "TransRandomSpeed": 2})"},
    {"Shobon", R"({"AttackRange": 0, "HitRange": 0, "BaseSpeed": -18, "Accel": 2,
                   "VanishBorder": {"Left": -400, "Right": 900, "Top": -400, "Bottom": 600}})"},
};

picojson::object Parse(const std::string& text) {
  picojson::value value;
  picojson::parse(value, text);
  return value.get<picojson::object>();
}

// Replaces whole values key by key, so a nested object such as VanishBorder is swapped as a whole,
// not merged.
void Overlay(picojson::object& record, const std::string& members) {
  for (const auto& [key, value] : Parse(members)) record[key] = value;
}

// The player and the hero as the enemies meet them: standing where a test
// puts them, with the attack timer it sets, drawing nothing.
template <typename Base>
class StandingPlayer : public Base {
 public:
  using Base::Base;
  // Nothing moves it, so it stays where a test puts it, and it stays listed until it is dead.
  bool Update() override { return !this->dead; }
  void Draw() override {}
};

}  // namespace

std::string FixtureEnemyData(const std::map<std::string, std::string>& overrides) {
  picojson::object root;
  for (const std::string kind : kKinds) {
    picojson::object record = Parse(kBaseRecord);
    std::string lower = kind;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // The picture names come from the lower-cased kind, e.g. "Carrot" gives "carrot.png" and
    // "carrot_eff.png", which match the pictures the constructor loads.
    record["GraphicName"] = picojson::value(lower + ".png");
    record["EffectGraphicName"] = picojson::value(lower + "_eff.png");
    if (kOwnMembers.count(kind)) Overlay(record, kOwnMembers.at(kind));
    // Overrides are applied after the kind's own members, so a test's value wins.
    if (overrides.count(kind)) Overlay(record, overrides.at(kind));
    root[kind] = picojson::value(record);
  }
  return picojson::value(root).serialize();
}

EnemyWorld::EnemyWorld(int32_t mode, const std::map<std::string, std::string>& overrides)
    : current(*(GameContext::Instance().current = std::make_shared<ScoreData>(0))),
      backend(&kit::test::UseRecordingBackend()) {
  kit::StartPlatform();
  // A fixed seed lets a test reseed with 1234 and replay the same draws to predict an enemy's
  // random values.
  kit::SeedPlatformRandom(1234);
  // Pictures not registered here are 32 by 32; the Shobon parts get their own sizes, which decide
  // whether their drawing can show.
  backend->SetDefaultImageSize(32, 32);
  backend->RegisterImage("shobon_body1.png", 354, 404);
  backend->RegisterImage("shobon_body2.png", 354, 404);
  backend->RegisterImage("shobon_body3.png", 354, 404);
  backend->RegisterImage("shobon_head.png", 200, 150);
  store_ = std::make_shared<Vamt::Graphic>();
  for (const char* picture :
       {"carrot.png", "radish.png", "cabbage.png", "eggplant.png", "tomato.png", "wasabi.png",
        "carrot_eff.png", "radish_eff.png", "cabbage_eff.png", "eggplant_eff.png",
        "tomato_eff.png", "wasabi_eff.png", "shobon_body1.png", "shobon_body2.png",
        "shobon_body3.png", "shobon_head.png", "zorvel_face.png"}) {
    store_->LoadGraph(picture, picture);
  }
  Vamt::DrawControlRegistry::Instance().SetStore(store_);

  GameContext& context = GameContext::Instance();
  current.mode = mode;
  context.isReplay = false;
  context.playHistory = std::make_shared<PlayHistoryData>();
  context.sound = std::make_shared<Vamt::SoundControl>();
  for (const char* sound : {"se_hit.wav", "se_death.wav", "se_front.wav"}) {
    context.sound->LoadSE(sound, sound);
  }
  tree_.Write("data/property/enemy_data.json", FixtureEnemyData(overrides));
  // Clearing drops the properties left by an earlier world.
  context.enemyProperties.clear();
  for (const char* kind : kKinds) {
    auto property = std::make_shared<EnemyProperty>();
    property->Load("data/property/enemy_data.json", {kind});
    context.enemyProperties[kind] = property;
  }

  registry = std::make_shared<Vamt::GeneralObjManage>();
  mediator = std::make_shared<Mediator>();
  players = Vamt::MakeManage<PlayerManage>(registry, mediator);
  effects = Vamt::MakeManage<EffectManage>(registry, mediator);
  enemies = Vamt::MakeManage<EnemyManage>(registry, mediator);
  // The tests place their own enemies: no spawn schedules.
  enemies->schedules.clear();
  mediator->playerManage = players;
  mediator->effectManage = effects;
  mediator->enemyManage = enemies;
  // Clearing here means that Calls() after a Spawn shows only the calls that spawning made, such
  // as its PlatformRandom draw.
  kit::test::RecordedCalls().Clear();
}

EnemyWorld::~EnemyWorld() {
  Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
  kit::EndPlatform();
}

std::shared_ptr<Player> EnemyWorld::AddPlayer(const Vamt::Vect<double>& position,
                                              int32_t attackRange, int32_t hitRange, bool hero) {
  std::shared_ptr<Player> player;
  if (hero) {
    player = std::make_shared<StandingPlayer<HeroPlayer>>(position, 2, nullptr);
  } else {
    player = std::make_shared<StandingPlayer<Player>>(position, 2, nullptr);
  }
  player->AttackRange = attackRange;
  player->HitRange = hitRange;
  players->Add(player);
  // Merging now puts the player in the lists before the next frame's update.
  registry->MergePending();
  return player;
}

std::shared_ptr<StillEffect> EnemyWorld::AddHittingEffect(const Vamt::Vect<double>& position,
                                                          int32_t radius) {
  auto effect = std::make_shared<StillEffect>(position, radius, true);
  effects->Add(effect);
  registry->MergePending();
  return effect;
}

void EnemyWorld::Frame() {
  // The score counter advances before the passes, so the frame's update sees the new count.
  ++current.score;
  kit::test::RecordedCalls().Clear();
  registry->Update();
  registry->Draw();
}

std::vector<std::string> EnemyWorld::SoundsPlayed() const {
  std::vector<std::string> out;
  for (const kit::Call& call : Calls().Named("PlaySoundHandle")) {
    // The first argument is a sound handle, which the back end maps back to its loaded path.
    out.push_back(backend->PathOf(static_cast<int>(std::get<int64_t>(call.args[0]))));
  }
  return out;
}

std::vector<std::string> EnemyWorld::Draws() const {
  std::vector<std::string> out;
  for (const kit::Call& call : Calls().Named("DrawImageRotated")) {
    const auto arg = [&](int i) { return std::get<int64_t>(call.args[i]); };
    const double radians = std::get<double>(call.args[3]);
    char text[160];
    // Reads the path from argument 4, x and y from 0 and 1, the scale from 2, the angle from 3
    // (turned from radians to degrees) and the flip from 6, giving for example "carrot.png -21 240
    // 1 45 0".
    std::snprintf(text, sizeof text, "%s %lld %lld %g %.6g %lld",
                  backend->PathOf(static_cast<int>(arg(4))).c_str(), static_cast<long long>(arg(0)),
                  static_cast<long long>(arg(1)), std::get<double>(call.args[2]),
                  radians / Vamt::kDegreesToRadians, static_cast<long long>(arg(6)));
    out.push_back(text);
  }
  return out;
}

int64_t EnemyWorld::Count(const std::string& key) const {
  return GameContext::Instance().playHistory->Count(key);
}

}  // namespace enemy_test
