#include "game/startup/preview.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/draw_control.h"
#include "framework/font_control.h"
#include "framework/graphic.h"
#include "framework/sound_control.h"
#include "game/frontend/title.h"
#include "game/startup/fatal_error.h"
#include "game/state/enemy_property.h"
#include "game/state/enemy_property_check.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "game/state/player_property.h"
#include "game/state/replay_file.h"
#include "kit/embedded_font.h"
#include "kit/kit.h"

namespace {

// The four game fonts, by their index in the context's list.
constexpr int kFontSizes[] = {20, 64, 28, 16};
constexpr const char* kEnemyKinds[] = {"Carrot", "Radish", "Cabbage", "Eggplant",
                                       "Tomato", "Wasabi", "Shobon"};
constexpr const char* kEnemyDataPath = "data/property/enemy_data.json";

// The game's data lies in the folder "data" or in the archive "data.dat" of
// the working folder; without either, nothing could be loaded and the first
// property file would fail with a type error that names no cause.
void RequireDataInWorkingFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("data", error)) return;
  if (std::filesystem::is_regular_file("data.dat", error)) return;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  throw std::runtime_error("No game data in " + folder.string() +
                           ": neither the folder data/ nor the archive data.dat is there. "
                           "Start the game from the folder that holds them.");
}

void LoadSoundsAndImages(GameContext& context) {
  context.sound = std::make_shared<Vamt::SoundControl>();
  context.sound->LoadBGMFolder("data/sound/BGM/*");
  context.sound->LoadSEFolder("data/sound/SE/*");

  auto images = std::make_shared<Vamt::Graphic>();
  Vamt::DrawControlRegistry::Instance().SetStore(images);
  images->LoadFolder("data/graph/*");
}

void LoadProperties(GameContext& context) {
  context.playerProperty = std::make_shared<PlayerProperty>();
  context.playerProperty->Load("data/property/player_data.json", {"Player", "HeroPlayer"});
  for (const char* kind : kEnemyKinds) {
    auto property = std::make_shared<EnemyProperty>();
    context.enemyProperties[kind] = property;
    property->Load(kEnemyDataPath, {kind});
    CheckEnemyPropertyValues(*property, kind, kEnemyDataPath);
  }
}

void ReadHistoryAndCountLaunch(GameContext& context) {
  context.playHistory = std::make_shared<PlayHistoryData>();
  ReadPlayHistory(*context.playHistory);
  context.playHistory->AddCapped(kLaunchCountKey, 1, PlayHistoryData::kCountCap);
}

void MakeFonts(GameContext& context) {
  // A font that cannot be registered leaves the family name empty, and the
  // kit's own font stands in.
  kit::RegisterMemoryFont(kit::EmbeddedFontData(), kit::EmbeddedFontSize());
  for (int size : kFontSizes) {
    const int handle = kit::CreateFontToHandle(kit::RegisteredFontFamily(), size, -1,
                                               kit::kFontTypeAntialiasedEdge, -1, -1, 0);
    context.fonts.push_back(std::make_shared<Vamt::FontControl>(handle));
  }
  // Draw every font once so that its glyphs are ready before the first
  // screen that shows text, then clear what was drawn.
  for (const auto& font : context.fonts) {
    kit::DrawTextWithFont(0, 0, "モード選択", 0xFFFFFF, font->GetHandle(), 0, 0);
  }
  kit::ClearScreen();
}

}  // namespace

void StartGamePlatform() {
  // From here on an error that nothing handles ends the program with its text.
  InstallFatalErrorReport();
  switch (kit::AskQuestion("フルスクリーンで起動しますか？", "Tavrinek")) {
    case kit::QuestionAnswer::Cancel:
      std::exit(1);
    case kit::QuestionAnswer::No:
      kit::ChangeWindowMode(1);
      break;
    case kit::QuestionAnswer::Yes:
      break;  // the kit starts in full screen
  }
  kit::SetWindowCaption("Tavrinek");
  kit::SetScreenMode(640, 480, 32, 60);
  if (kit::StartPlatform() == -1) {
    kit::EndPlatform();
    std::exit(-1);
  }
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  kit::ReleaseMaskScreen();
  kit::SetDrawTarget(kit::kBackBuffer);
  // From here on every data file is sought in ".dat" archives first.
  kit::SetArchiveExtension("dat");
}

void LoadGameData() {
  RequireDataInWorkingFolder();
  GameContext& context = GameContext::Instance();
  LoadSoundsAndImages(context);
  MakeRunRecords(context);
  LoadProperties(context);
  ReadHistoryAndCountLaunch(context);
  context.replayVersion = kReplayFormatVersion;
  MakeFonts(context);
  // No script is ever run, so the scripting machine is not opened: the holder
  // keeps its place in the context with no machine in it.
  context.scriptVm.reset(new ScriptVmHolder());
}

Preview::Preview() {
  StartGamePlatform();
  LoadGameData();
}

bool Preview::Update() {
  SetNext(std::make_unique<Title>());
  return false;
}
