// The front end as a player meets it, on the SDL back end without a display
// and with the committed data set: the start-up, the press screen, the menus
// into a run, the title again, and out through "ゲーム終了".
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/vamt_scene.h"
#include "game/frontend/parting.h"
#include "game/frontend/title.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "support/game_loop.h"
#include "support/headless_game.h"

namespace {

using Player = test_support::GameLoop;

// The context as a new start of the program finds it: no fonts yet, the
// title never entered, every menu cursor at the top.
GameContext& FreshStartContext() {
  GameContext& context = GameContext::Instance();
  context.fonts.clear();
  context.titleEntered = 0;
  context.isReplay = false;
  context.mainCursor = context.modeCursor = context.levelCursor = 0;
  return context;
}

// From the top of the main menu: up to "ゲーム終了", Z, and the program ends.
void QuitFromTheMainMenu(Player& player) {
  player.Press(SDL_SCANCODE_UP);  // "ゲーム終了"
  ASSERT_EQ(player.Running<Title>()->Cursor(), 3);
  player.Press(SDL_SCANCODE_Z);
  ASSERT_NE(player.Running<Parting>(), nullptr);
  EXPECT_FALSE(player.Frame());  // the program ends
}

TEST(TitleOnSdl, FromThePressScreenIntoARunAndOutThroughTheExit) {
  test_support::HeadlessGameFolder folder;
  GameContext& context = FreshStartContext();

  Player player(std::make_unique<Preview>());
  player.Frames(3);
  ASSERT_NE(player.Running<Title>(), nullptr);
  EXPECT_EQ(player.Running<Title>()->State(), kTitlePress);
  player.Press(SDL_SCANCODE_DOWN);  // nothing on the press screen
  player.Press(SDL_SCANCODE_Z);
  EXPECT_EQ(player.Running<Title>()->State(), kTitleMainMenu);
  player.Press(SDL_SCANCODE_Z);  // "ゲーム開始"
  player.Press(SDL_SCANCODE_Z);  // "オリジナルモード"
  EXPECT_EQ(player.Running<Title>()->State(), kTitleLevelMenu);
  player.Press(SDL_SCANCODE_Z);  // "ノーマル": the start animation
  for (int frame = 0; frame < 16 && player.Running<Title>(); ++frame) ASSERT_TRUE(player.Frame());
  ASSERT_NE(player.Running<ZorvelScene>(), nullptr);
  EXPECT_EQ(context.current->mode, Original);
  EXPECT_EQ(context.current->level, 0);
  EXPECT_EQ(context.playHistory->Count("オリジナル"), 1);

  // After the run, the title opens at the mode menu; X, then "ゲーム終了".
  player.Replace(std::make_unique<Title>());
  EXPECT_EQ(player.Running<Title>()->State(), kTitleModeMenu);
  player.Press(SDL_SCANCODE_X);
  QuitFromTheMainMenu(player);

  PlayHistoryData saved;
  ReadPlayHistory(saved);
  EXPECT_EQ(saved.Count("ゲーム起動回数"), 1);
  EXPECT_EQ(saved.Count("オリジナル"), 1);
  EXPECT_EQ(saved.Count("モードプレイ回数"), -2);  // two title entries without a file
  EXPECT_EQ(kit::test::LoggedLines(), std::vector<std::string>{});
}

// A fresh clone ships no "save" folder: a first start left at once through
// "ゲーム終了" still keeps its history, and nothing is logged (the lines that
// would go to "Log.txt").
TEST(TitleOnSdl, AFirstStartWithoutASaveFolderKeepsItsHistory) {
  test_support::HeadlessGameFolder folder;
  std::filesystem::remove("save");  // only data/ is there
  FreshStartContext();

  Player player(std::make_unique<Preview>());
  player.Frames(3);
  ASSERT_NE(player.Running<Title>(), nullptr);
  player.Press(SDL_SCANCODE_Z);   // the main menu
  QuitFromTheMainMenu(player);

  PlayHistoryData saved;
  ReadPlayHistory(saved);
  EXPECT_EQ(saved.Count("ゲーム起動回数"), 1);
  EXPECT_EQ(kit::test::LoggedLines(), std::vector<std::string>{});
}

}  // namespace
