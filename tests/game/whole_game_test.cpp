// The whole game as a player goes through it, on the SDL back end without a
// display and with the committed data set (loose, then packed into
// data.dat): the press screen, a run of "オリジナル" / "ノーマル" to game
// over, the name entry, the replay list, the replay watched at four times
// the speed, and out through "ゲーム終了".
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/parting.h"
#include "game/frontend/replay_select.h"
#include "game/frontend/title.h"
#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "game/state/score_file.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "support/game_loop.h"
#include "support/headless_game.h"

namespace fs = std::filesystem;

namespace {

using test_support::GameLoop;
using test_support::HeadlessGameFolder;

// What one play-through left behind.
struct Outcome {
  std::vector<std::string> replays;  // file names in replay/
  uintmax_t scoreFileSize = 0;
  int32_t bestScore = 0;             // the title's table after the run
  int64_t playTime = 0;              // "総プレイ時間" in save/history.dat
  int32_t playedFrames = 0;          // the run's length when its player died
  int32_t watchedFrames = 0;         // the same, watching the replay
};

// Runs frames until the run's player is dead; the run's frame counter then.
int32_t PlayUntilDeath(GameLoop& game, int limit) {
  ZorvelScene* run = game.Running<ZorvelScene>();
  for (int frame = 0; frame < limit && !run->GetPlayer()->dead; ++frame) {
    EXPECT_TRUE(game.Frame());
  }
  EXPECT_TRUE(run->GetPlayer()->dead) << "the player outlived " << limit << " frames";
  return GameContext::Instance().current->score;
}

Outcome PlayThrough(HeadlessGameFolder::Data data) {
  HeadlessGameFolder folder(data);
  GameContext& context = GameContext::Instance();
  context.fonts.clear();
  context.titleEntered = 0;
  context.isReplay = context.heroReplay = false;
  context.mainCursor = context.modeCursor = context.levelCursor = 0;
  Outcome outcome;

  GameLoop game(std::make_unique<Preview>());
  game.Frames(3);
  EXPECT_NE(game.Running<Title>(), nullptr);
  game.Press(SDL_SCANCODE_Z);  // press screen -> main menu
  game.Press(SDL_SCANCODE_Z);  // "ゲーム開始"
  game.Press(SDL_SCANCODE_Z);  // "オリジナル"
  game.Press(SDL_SCANCODE_Z);  // "ノーマル": the start animation
  for (int frame = 0; frame < 20 && game.Running<Title>(); ++frame) EXPECT_TRUE(game.Frame());
  ZorvelScene* run = game.Running<ZorvelScene>();
  if (run == nullptr) {
    ADD_FAILURE() << "no run started";
    return outcome;
  }

  // With no keys the player rides the ships until an enemy reaches it.
  outcome.playedFrames = PlayUntilDeath(game, 60 * 60 * 10);
  // The first run in a fresh folder is a new record: at game-over frame 299
  // the name entry opens at once. Its keys are typed just before that frame.
  game.Frames(298);
  EXPECT_EQ(run->CountDown(), 255 - 3 * 298);
  kit::test::PushText("ABC");
  kit::test::PushKey(SDL_SCANCODE_RETURN, true);
  kit::test::PushKey(SDL_SCANCODE_RETURN, false);
  EXPECT_TRUE(game.Frame());
  Title* title = game.Running<Title>();
  if (title == nullptr) {
    ADD_FAILURE() << "the run did not hand over to the title";
    return outcome;
  }
  EXPECT_EQ(title->State(), kTitleModeMenu);
  outcome.bestScore = context.scoreTable[ScoreTableIndex(Original, 0)]->score;

  game.Press(SDL_SCANCODE_X);     // back to the main menu
  game.Press(SDL_SCANCODE_DOWN);  // "リプレイ選択"
  game.Press(SDL_SCANCODE_Z);
  ReplaySelect* select = game.Running<ReplaySelect>();
  if (select == nullptr) {
    ADD_FAILURE() << "no replay selection";
    return outcome;
  }
  const auto& list = select->Lists()[ScoreTableIndex(Original, 0)];
  EXPECT_EQ(list.size(), 1u);
  if (!list.empty()) {
    EXPECT_STREQ(list[0].record.name, "ABC");
    EXPECT_EQ(list[0].record.score, outcome.playedFrames);
  }
  game.Press(SDL_SCANCODE_Z);  // into the list
  game.Press(SDL_SCANCODE_Z);  // watch the replay
  ZorvelScene* watched = game.Running<ZorvelScene>();
  if (watched == nullptr) {
    ADD_FAILURE() << "the replay did not start";
    return outcome;
  }
  for (int press = 0; press < 3; ++press) game.Press(SDL_SCANCODE_Z);
  EXPECT_EQ(watched->ReplaySpeed(), 3);
  for (int frame = 0; frame < 60 * 60 * 10 && game.Running<ZorvelScene>(); ++frame) {
    if (watched->GetPlayer()->dead && outcome.watchedFrames == 0) {
      outcome.watchedFrames = context.current->score;
    }
    EXPECT_TRUE(game.Frame());
  }
  select = game.Running<ReplaySelect>();
  if (select == nullptr) {
    ADD_FAILURE() << "the watched replay did not return to the list";
    return outcome;
  }
  EXPECT_EQ(select->ListFocus(), 1);  // back inside the list, the cursor kept
  EXPECT_EQ(select->Cursor(), (std::array<int32_t, 5>{0, 0, 0, 0, 0}));

  game.Press(SDL_SCANCODE_X);  // out of the list
  game.Press(SDL_SCANCODE_X);  // the title at its main menu
  title = game.Running<Title>();
  if (title == nullptr) {
    ADD_FAILURE() << "no title after the replay list";
    return outcome;
  }
  EXPECT_EQ(title->State(), kTitleMainMenu);
  while (title->Cursor() != 3) game.Press(SDL_SCANCODE_DOWN);  // "ゲーム終了"
  game.Press(SDL_SCANCODE_Z);
  EXPECT_NE(game.Running<Parting>(), nullptr);
  EXPECT_FALSE(game.Frame());  // the program ends

  for (const auto& entry : fs::directory_iterator("replay")) {
    outcome.replays.push_back(entry.path().filename().string());
  }
  std::error_code ignored;
  outcome.scoreFileSize = fs::file_size(ScoreFilePath(Original), ignored);
  PlayHistoryData saved;
  ReadPlayHistory(saved);
  outcome.playTime = saved.Count(kPlayTimeKey);
  EXPECT_EQ(saved.Count("オリジナル"), 1);
  EXPECT_EQ(kit::test::LoggedLines(), std::vector<std::string>{});
  return outcome;
}

TEST(WholeGame, PlayedSavedWatchedAndLeftFromLooseDataAndFromTheArchive) {
  for (const auto data : {HeadlessGameFolder::Data::kFolder, HeadlessGameFolder::Data::kArchive}) {
    SCOPED_TRACE(data == HeadlessGameFolder::Data::kFolder ? "data/" : "data.dat");
    const Outcome outcome = PlayThrough(data);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(outcome.replays.size(), 1u);
    EXPECT_EQ(outcome.scoreFileSize, 84u);
    EXPECT_GT(outcome.playedFrames, 0);
    EXPECT_EQ(outcome.bestScore, outcome.playedFrames);
    EXPECT_EQ(outcome.watchedFrames, outcome.playedFrames);
    EXPECT_EQ(outcome.playTime, outcome.playedFrames);
  }
}

}  // namespace
