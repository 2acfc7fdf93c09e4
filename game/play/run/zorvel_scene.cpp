// The run's scene: building the world of a run from the game context,
// reading the replay it watches or the hero it runs beside, and the frame
// with its replay speeds.
#include "game/play/run/zorvel_scene.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/sound_control.h"
#include "framework/vect.h"
#include "game/play/display/back_ground_object.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "game/play/display/main_frame_object.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/player/hero_player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/game_over_frame_object.h"
#include "game/play/run/generators.h"
#include "game/play/run/mediator.h"
#include "game/play/run/next_scenes.h"
#include "game/play/ships/base_ship.h"
#include "game/play/ships/enemy_manage.h"
#include "game/play/ships/ship_generator.h"
#include "game/play/ships/ship_manage.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "game/state/run_seed.h"

namespace {

constexpr int kPadButtons = 5;     // the four directions and Z
// While watching, the viewer's input reads these buttons, but Update acts only on Z and X.
constexpr int kViewerButtons = 16;
// At speed -1 a tick runs every other frame. At a speed s of 0 or more, s + 1 ticks run each
// frame, so 3 gives four.
constexpr int kSlowestSpeed = -1;
constexpr int kFastestSpeed = 3;

// What a mode changes in the scene's set-up; any mode number but 2, 3 and 4
// takes the row of Original and DeathLabel.
struct ModeSetup {
  const char* musicKey;
  // An empty value leaves that sound setting as it stands. When both are empty (Fate), the
  // constructor skips the music lookup.
  std::optional<int> loopPointMs;
  std::optional<int> volume;
};

// For example, AirFlow gives loop point 21370 and volume 220, and Formula gives a loop point with
// no volume.
ModeSetup SetupOf(int32_t mode) {
  switch (mode) {
    case Formula:
      return {"bgm_arrangeA.ogg", 11294, std::nullopt};
    case Fate:
      return {"bgm_arrangeB.wav", std::nullopt, std::nullopt};
    case AirFlow:
      return {"bgm_arrangeC.wav", 21370, 220};
    default:
      return {"bgm_main.ogg", 6000, 180};
  }
}

// The AirFlow command patterns, by their index.
constexpr std::pair<const char*, int> kAirFlowCommands[] = {
    {"139713Z", 60}, {"397139Z", 60}, {"971397Z", 60}, {"713971Z", 60}, {"179317Z", 60},
    {"793179Z", 60}, {"931793Z", 60}, {"317931Z", 60}, {"13213Z", 30},
};

// The display's texts for the replay speeds 1, 2 and 3.
const std::vector<std::string>& SpeedLabels() {
  static const std::vector<std::string> labels = {"x2.0倍", "x3.0倍", "x4.0倍"};
  return labels;
}

// The starting ships: seven flat decks 128 pixels apart along y 400.
constexpr int kStartingShips = 7;
// With ships at y 400, each starting deck lies at 400 - 30 = 370.
constexpr int32_t kStartingDeckOffset = -30;

}  // namespace

// The order matters. The inputs exist before ReadReplay fills them, the hero time limit is read
// before the hero is built, and every manager link is set before Link pins them.
ZorvelScene::ZorvelScene() {
  GameContext& context = GameContext::Instance();
  // With no current entry, the scene runs as Original.
  const int32_t mode = context.current ? context.current->mode : Original;
  const bool watching = context.isReplay;

  const ModeSetup setup = SetupOf(mode);
  musicKey_ = setup.musicKey;
  if (context.sound && (setup.loopPointMs || setup.volume)) {
    // A key the store lacks changes nothing (and is reported once).
    const int music = context.sound->FindBGM(musicKey_);
    if (music != -1) {
      if (setup.loopPointMs) kit::SetSoundLoopPoint(*setup.loopPointMs, music);
      if (setup.volume) kit::SetSoundVolume(*setup.volume, music);
    }
  }

  registry_ = std::make_shared<Vamt::GeneralObjManage>();
  mediator_ = std::make_shared<Mediator>();

  if (watching) {
    mainInput_ = std::make_shared<Vamt::ReplayInput>(kit::kPadKeyboardAndPad1, kPadButtons);
  } else {
    mainInput_ = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, kPadButtons, true);
  }
  // Only Fate gets the hero's inputs. Elsewhere heroInput_ stays null, and Update and Tick skip
  // it.
  if (mode == Fate) {
    heroInput_ = std::make_shared<Vamt::ReplayInput>(kit::kPadKeyboardAndPad1, kPadButtons);
    heroLogInput_ = std::make_shared<Vamt::ReplayInput>(kit::kPadKeyboardAndPad1, kPadButtons);
  }
  if (mode == AirFlow) {
    mainInput_->ResizeHistory();
    for (const auto& [pattern, window] : kAirFlowCommands) {
      mainInput_->commands.emplace_back(pattern, window);
    }
  }

  // A hero run reads a replay even when it is played, to drive the hero. A missing file is left
  // for Update to act on in its first frame.
  if (watching || context.heroReplay) {
    ReadReplay();
  } else {
    replayFileMissing_ = false;
    seed_ = SeedNewRun();
  }

  if (mode == Formula) {
    background_ = std::make_shared<BackGroundObjectArrangeA>(Vamt::layer::kBackground.draw,
                                                              Vamt::layer::kBackground.update);
  } else {
    background_ = std::make_shared<BackGroundObject>(Vamt::layer::kBackground.draw,
                                                      Vamt::layer::kBackground.update);
  }
  registry_->Add(background_);

  display_ = std::make_shared<MainFrameObject>(Vamt::layer::kScreenObject.draw,
                                               Vamt::layer::kScreenObject.update, SpeedLabels());
  display_->SetMediator(mediator_);
  registry_->Add(display_);

  playerManage_ = Vamt::MakeManage<PlayerManage>(registry_, mediator_);
  playerManage_->playerHit = false;
  playerGenerator_ = std::make_shared<PlayerGenerator>();

  player_ = std::make_shared<Player>(Vamt::ScreenCenter(), Vamt::layer::kPlayer.draw, mainInput_);
  playerManage_->Add(player_);

  if (mode == Fate) {
    hero_ = std::make_shared<HeroPlayer>(Vamt::ScreenCenter(), Vamt::layer::kPlayer.draw,
                                         heroInput_);
    // The hero and the display share the limit from the replay. It stays 0 when the replay could
    // not be read.
    hero_->timeLimit = heroTimeLimit_;
    display_->heroTimeLimit = heroTimeLimit_;
    playerManage_->Add(hero_);
  }

  // AirFlow leaves shipManage_ null and the mediator's ship link empty, so GetShipList yields an
  // empty list.
  if (mode != AirFlow) {
    shipManage_ = Vamt::MakeManage<ShipManage>(registry_, mediator_);
    shipGenerator_ = std::make_shared<ShipGenerator>();
    shipManage_->generator = shipGenerator_;
    // The ships go at x = 64, 192, …, 832 (64 + 128k for k from 0 to 6).
    for (int k = 0; k < kStartingShips; ++k) {
      shipManage_->Add(std::make_shared<BaseShip>(Vamt::Vect<double>(64.0 + 128.0 * k, 400.0),
                                                  kStartingDeckOffset));
    }
    shipManage_->LoadMap("map_origin.txt");
  }

  enemyManage_ = Vamt::MakeManage<EnemyManage>(registry_, mediator_);
  enemyManage_->clearAll = false;
  enemyGenerator_ = std::make_shared<EnemyGenerator>(mediator_);
  enemyManage_->generator = enemyGenerator_;

  effectManage_ = Vamt::MakeManage<EffectManage>(registry_, mediator_);

  mediator_->playerManage = playerManage_;
  mediator_->enemyManage = enemyManage_;
  if (mode != AirFlow) mediator_->shipManage = shipManage_;
  // These links must be set before Link, because a link set after it is not seen by Players or
  // Effects until Unlink.
  mediator_->effectManage = effectManage_;
  // The scene keeps the managers until it goes.
  mediator_->Link();

  // Only DeathLabel and Fate runs set the starting score to kCounterOffset. Other modes leave the
  // score as it stands.
  if (context.current && (mode == DeathLabel || mode == Fate)) {
    context.current->score = kCounterOffset;
  }

  gameOverStarted_ = false;
  finished_ = false;
  newRecord_ = false;

  // Only a watched run gets the viewer's input, and Update touches it only on that path.
  if (watching) {
    viewerInput_ = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, kViewerButtons,
                                                       false);
  }

  registry_->MergePending();
}

// Clears the replay flag and path so that the next scene starts as a played run. Unlink sends the
// mediator back to its weak links while the members are destroyed.
ZorvelScene::~ZorvelScene() {
  GameContext& context = GameContext::Instance();
  context.isReplay = false;
  context.replayPath.clear();
  // The objects that go with the managers find them through the weak links.
  if (mediator_) mediator_->Unlink();
  // The members go in the reverse of their declaration: the hero and the
  // player first, the captured screen's image last but one.
}

// The hero inputs are null outside Fate. On failure the flag tells Update to leave, and the seed
// and hero time limit keep the values they had.
void ZorvelScene::ReadReplay() {
  replayFileMissing_ = false;
  const ReplayTargets targets{mainInput_.get(), heroInput_.get(), heroLogInput_.get()};
  // The leading :: picks the free function, not this member.
  const std::optional<ReplayRunSetup> setup = ::ReadReplay(GameContext::Instance(), targets);
  if (!setup) {
    replayFileMissing_ = true;
    return;
  }
  heroTimeLimit_ = setup->heroTimeLimit;
  // A new Fate run beside a hero keeps the seed it really used, so that game
  // over saves it.
  if (setup->freshSeed) seed_ = *setup->freshSeed;
}

// Returns false once the next scene is set: at once when the replay file is missing, or else in
// the frame in which finished_ turns true.
bool ZorvelScene::Update() {
  GameContext& context = GameContext::Instance();
  if (replayFileMissing_) {
    SetNext(MakeReplaySelectAfterRun());
    return false;
  }

  if (!context.isReplay) {
    mainInput_->Update();
    if (heroInput_) heroInput_->Update();
    // A dead player hands each frame to GameOver instead of the passes, until GameOver sets
    // finished_.
    if (player_->dead) {
      GameOver();
    } else {
      RunPasses();
    }
  } else {
    viewerInput_->Update();
    // Each new press moves the speed one step. When Z and X are pressed together, Z wins.
    const int32_t pressed = viewerInput_->NewlyPressed();
    if (pressed & kit::kPadZ) {
      ++replaySpeed_;
    } else if (pressed & kit::kPadX) {
      --replaySpeed_;
    }
    // For example, a Z press at speed 3 makes 4, which is clamped back to 3.
    replaySpeed_ = std::clamp(replaySpeed_, kSlowestSpeed, kFastestSpeed);
    display_->replaySpeed = replaySpeed_;
    if (player_->dead) {
      // The display shows speed 0 during game over, while replaySpeed_ keeps its value.
      display_->replaySpeed = 0;
      GameOver();
    } else if (replaySpeed_ == kSlowestSpeed) {
      // This uses frameCount_, which rises on every frame, so ticks run on even frames only.
      if (frameCount_ % 2 == 0) Tick();
    } else {
      // Speed 2 runs three ticks. The loop stops as soon as the player dies, so no tick runs past
      // the death.
      for (int tick = 0; tick <= replaySpeed_; ++tick) {
        Tick();
        if (player_->dead) break;
      }
    }
  }

  ++frameCount_;
  if (!finished_) return true;
  // A watched run resets the mode to Original and clears the hero flag before it returns to the
  // replay selection.
  if (context.isReplay) {
    if (context.current) context.current->mode = Original;
    context.heroReplay = false;
    SetNext(MakeReplaySelectAfterRun());
  } else {
    SetNext(MakeTitleAfterRun());
  }
  return false;
}

// Steps both inputs once for each tick, so a fast replay feeds each tick its own input step.
void ZorvelScene::Tick() {
  mainInput_->Update();
  if (heroInput_) heroInput_->Update();
  RunPasses();
}

// The observer runs after both passes. RunPasses is never reached during game over, so the
// observer sees only running ticks.
void ZorvelScene::RunPasses() {
  UpdateObjects();
  DrawObjects();
  if (tickObserver_) tickObserver_();
}

void ZorvelScene::UpdateObjects() {
  const auto& sound = GameContext::Instance().sound;
  // Stops asking for the music once game over has started.
  if (!gameOverStarted_ && sound) sound->PlayBGM(musicKey_);
  registry_->Update();
}

void ZorvelScene::DrawObjects() {
  // Blending is reset after the draw pass, so a blend mode left by an object does not carry over
  // into the next frame.
  kit::ClearScreen();
  registry_->Draw();
  kit::SetBlendMode(kit::kBlendNone, 255);
}
