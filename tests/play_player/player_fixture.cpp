/*
 * Builds and runs a self-contained world for the player tests. SetUp points the kit at a recording
 * backend, writes a property file into the data tree and loads it, fills the shared game context,
 * and joins the player and effect managers to one mediator inside an object registry. Tests then
 * add players, heroes and decks, each merged into the registry at once, and call Tick. Tick
 * snapshots the current effects, clears the call log, and runs the inputs, the update pass and the
 * draw pass in that order. SoundsOfTick and DrawsOfTick read only that tick's calls and map
 * handles back to file names through the backend. TearDown releases all of this so Restart can
 * build a fresh world.
 */
#include "player_fixture.h"

#include <filesystem>

#include "framework/draw_control.h"
#include "framework/graphic.h"
#include "framework/input_command.h"
#include "framework/sound_control.h"
#include "framework/type_manage.h"
#include "game/state/play_history_data.h"
#include "game/state/player_property.h"
#include "game/state/score_data.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "support/frame_counter_tick.h"

namespace player_test {

namespace {

// The ranges are fractional so that truncation shows: the header's constants expect 40, 8 and 64.
// RunSpeed and RunHighSpeed give only an x part.
const char* kPlayerData = R"({
  "Player": {
    "EnhanceRate": 0.875,
    "FallAccel": [0.25, 0.5],
    "AirSpeed": [3.0, 2.0],
    "RunSpeed": [4.0, 0.0],
    "RunHighSpeed": [10.0, 0.0],
    "AttackRange": 40.9,
    "HitRange": 8.7
  },
  "HeroPlayer": {"EnhanceRate": 1.25, "AttackRange": 64.5}
})";

// Loaded under data/sound/SE/, so SoundsOfTick reports these bare file names.
const char* kSounds[] = {"se_landing.wav", "se_megacrush.wav", "selfkill.wav", "se_front.wav"};

// The AirFlow commands in the scene's order.
const std::pair<const char*, int32_t> kAirFlowCommands[] = {
    {"139713Z", 60}, {"397139Z", 60}, {"971397Z", 60}, {"713971Z", 60}, {"179317Z", 60},
    {"793179Z", 60}, {"931793Z", 60}, {"317931Z", 60}, {"13213Z", 30},
};

// Catches every player at or below its height, as a ship's deck does.
class Deck : public Vamt::ProcObj {
 public:
  Deck(std::weak_ptr<Mediator> mediator, double y) : Vamt::ProcObj(1), mediator_(mediator), y_(y) {}
  bool Update() override {
    auto mediator = mediator_.lock();
    for (const auto& player : mediator->GetPlayerList()) {
      // Dead players are skipped. A player at or past the deck's height is snapped to it and set
      // on the ship in the same update.
      if (!player->dead && player->position.y >= y_) {
        player->position.y = y_;
        player->state = Player::kOnShip;
      }
    }
    return true;
  }

 private:
  std::weak_ptr<Mediator> mediator_;
  double y_;
};

}  // namespace

void PlayerWorld::SetUp() {
  // The backend pointer is kept so that KeyOf can turn handles back into paths.
  backend_ = &kit::test::UseRecordingBackend();
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  backend_->RegisterImage("player.png", 64, 32);
  backend_->RegisterImage("active_attack_eff.bmp", 256, 32);

  // The file must exist in the tree before Load reads it on the next lines.
  tree_.Write("data/property/player_data.json", kPlayerData);
  GameContext& c = context();
  c.playerProperty = std::make_shared<PlayerProperty>();
  c.playerProperty->Load("data/property/player_data.json", {"Player", "HeroPlayer"});
  // Score 0 is only a placeholder; StartRun below sets the mode and the start value.
  c.current = std::make_shared<ScoreData>(0);
  c.playHistory = std::make_shared<PlayHistoryData>();
  c.isReplay = false;
  c.sound = std::make_shared<Vamt::SoundControl>();
  for (const char* key : kSounds) c.sound->LoadSE(key, std::string("data/sound/SE/") + key);
  auto images = std::make_shared<Vamt::Graphic>();
  for (const char* key : {"player.png", "hero_summon.png", "active_attack_eff.bmp"}) {
    images->LoadGraph(key, std::string("data/graph/") + key);
  }
  // The draw store is process-wide; TearDown sets it back to null.
  Vamt::DrawControlRegistry::Instance().SetStore(images);

  registry_ = std::make_shared<Vamt::GeneralObjManage>();
  mediator_ = std::make_shared<Mediator>();
  // The frame counter tick is added before the managers, so it is registered ahead of them.
  registry_->AddProcObj(std::make_shared<test_support::FrameCounterTick>());
  players_ = Vamt::MakeManage<PlayerManage>(registry_, mediator_);
  effects_ = Vamt::MakeManage<EffectManage>(registry_, mediator_);
  // Decks reach the players through this mediator's player list.
  mediator_->playerManage = players_;
  mediator_->effectManage = effects_;
  // Original is the default mode; derived fixtures and table rows call StartRun again.
  StartRun(Original);
}

void PlayerWorld::TearDown() {
  inputs_.clear();
  // The registry is released before the managers and the context fields, so Restart starts from
  // empty lists.
  registry_.reset();
  players_.reset();
  effects_.reset();
  GameContext& c = context();
  c.playerProperty.reset();
  c.current.reset();
  c.playHistory.reset();
  c.sound.reset();
  c.isReplay = false;
  Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
  kit::EndPlatform();
}

void PlayerWorld::StartRun(int32_t mode) {
  context().current->mode = mode;
  // The score field doubles as the run's frame counter, which Counter reads.
  context().current->score = CounterStart(mode);
}

std::shared_ptr<Vamt::ReplayInput> PlayerWorld::MakeInput(const Script& script, bool commands) {
  auto input = std::make_shared<Vamt::ReplayInput>(kit::kPadKeyboardAndPad1, 5);
  input->log.push_back({0, 0});
  int32_t bits = 0;
  // The loop runs one frame past the last scripted one so the final releases get logged. For
  // example, {{3, b}} gives end 4: the bits of b are logged as pressed at frame 3 and as released
  // at frame 4. An empty script logs nothing.
  const int end = script.empty() ? 0 : script.rbegin()->first + 1;
  for (int frame = 0; frame <= end; ++frame) {
    const auto it = script.find(frame);
    const int32_t next = it == script.end() ? 0 : it->second;
    for (uint8_t button = 0; button < 5; ++button) {
      // Only changes of bits 0 to 4 are logged, one entry per button per change; higher bits are
      // ignored.
      if (((bits ^ next) >> button) & 1) input->log.push_back({frame, button});
    }
    bits = next;
  }
  if (commands) {
    // The history is resized before the command patterns and their frame windows are added.
    input->ResizeHistory();
    for (const auto& [pattern, window] : kAirFlowCommands)
      input->commands.emplace_back(pattern, window);
  }
  // Kept so that UpdateInputs advances every input once per tick.
  inputs_.push_back(input);
  return input;
}

std::shared_ptr<Player> PlayerWorld::AddPlayer(const Script& script) {
  auto player = std::make_shared<Player>(Vamt::ScreenCenter(), 2,
                                         MakeInput(script, context().current->mode == AirFlow));
  players_->Add(player);
  // Merging now puts the player in the registry before the next Tick.
  registry_->MergePending();
  return player;
}

std::shared_ptr<Player> PlayerWorld::AddPlayerWithCommands(const Script& script) {
  auto player = std::make_shared<Player>(Vamt::ScreenCenter(), 2, MakeInput(script, true));
  players_->Add(player);
  registry_->MergePending();
  return player;
}

std::shared_ptr<HeroPlayer> PlayerWorld::AddHero(int64_t timeLimit, const Script& script) {
  auto hero = std::make_shared<HeroPlayer>(Vamt::ScreenCenter(), 2, MakeInput(script, false));
  hero->timeLimit = timeLimit;
  players_->Add(hero);
  registry_->MergePending();
  return hero;
}

void PlayerWorld::AddDeck(double y) {
  registry_->AddProcObj(std::make_shared<Deck>(mediator_, y));
  registry_->MergePending();
}

void PlayerWorld::Tick() {
  before_.clear();
  // Raw pointers of the effects that already exist; NewEffects treats any effect not in this set
  // as added by the tick.
  for (const auto& effect : effects_->GetList()) before_.insert(effect.get());
  // Clearing before the passes leaves only this tick's calls in the log.
  kit::test::RecordedCalls().Clear();
  UpdateInputs();
  registry_->Update();
  registry_->Draw();
}

void PlayerWorld::UpdateInputs() {
  for (const auto& input : inputs_) input->Update();
}

void PlayerWorld::Ticks(int count) {
  for (int i = 0; i < count; ++i) Tick();
}

std::string PlayerWorld::KeyOf(int handle) const {
  // For example, a handle loaded from data/graph/player.png gives "player.png".
  return std::filesystem::path(backend_->PathOf(handle)).filename().string();
}

std::vector<std::string> PlayerWorld::SoundsOfTick() const {
  std::vector<std::string> out;
  for (const kit::Call& call : kit::test::RecordedCalls().Named("PlaySoundHandle")) {
    // The sound handle is the call's first argument.
    out.push_back(KeyOf(static_cast<int>(std::get<int64_t>(call.args[0]))));
  }
  return out;
}

std::vector<std::string> PlayerWorld::DrawsOfTick() const {
  const auto n = [](const kit::Call& call, size_t i) {
    return std::to_string(std::get<int64_t>(call.args[i]));
  };
  std::vector<std::string> out;
  for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
    if (call.name == "SetBlendMode") {
      out.push_back("Blend(" + n(call, 0) + "," + n(call, 1) + ")");
    } else if (call.name == "SetDrawBrightness") {
      out.push_back("Bright(" + n(call, 0) + "," + n(call, 1) + "," + n(call, 2) + ")");
    } else if (call.name == "DrawImageCellRotated") {
      // Rotated cells carry the image handle in argument 8 and x, y in arguments 0 and 1.
      // Stretched draws carry it in argument 4, after the four corners.
      out.push_back("Cell(" + KeyOf(static_cast<int>(std::get<int64_t>(call.args[8]))) + "," +
                    n(call, 0) + "," + n(call, 1) + ")");
    } else if (call.name == "DrawImageStretched") {
      out.push_back("Stretch(" + KeyOf(static_cast<int>(std::get<int64_t>(call.args[4]))) + "," +
                    n(call, 0) + "," + n(call, 1) + "," + n(call, 2) + "," + n(call, 3) + ")");
    }
  }
  return out;
}

}  // namespace player_test
