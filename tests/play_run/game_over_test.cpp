// Game over: its timeline, the nutrition screen, name entry and the files a
// finished run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "framework/sound_control.h"
#include "game/play/effects/effect_manage.h"
#include "game/play/effects/player_death_effect.h"
#include "game/play/player/player.h"
#include "game/play/run/game_over_frame_object.h"
#include "game/state/game_context.h"
#include "game/state/play_history_data.h"
#include "game/state/play_history_file.h"
#include "game/state/record_bytes.h"
#include "game/state/replay_file.h"
#include "game/state/score_file.h"
#include "kit/log.h"
#include "run_world.h"

namespace fs = std::filesystem;

namespace run_test {
namespace {

GameContext& Context() { return GameContext::Instance(); }

constexpr int64_t kDeathTick = 5;
constexpr int kX = kit::kPadX;
constexpr int kZ = kit::kPadZ;

// A run whose player dies at the end of tick 5 (or `deathTick`), held at
// game over with the given keys; GO frame g is the g-th frame that starts
// with the player dead. A Fate run plays beside the hero of `hero`.
class GameOverRun {
 public:
  GameOverRun(RunWorld& world, bool newRecord, const std::map<int, int>& keys,
              int32_t mode = 0, const std::string& watch = "", int32_t level = 0,
              int64_t deathTick = kDeathTick, const std::string& hero = "")
      : world_(world) {
    if (!watch.empty()) {
      world.Watch(watch);
    } else {
      if (hero.empty()) {
        world.NewRun(mode, level);
      } else {
        world.HeroRun(level, hero);
      }
      Context().best->score = newRecord ? 0 : 1000000;
    }
    const int first = world.Backend().Flips();
    for (const auto& [goFrame, bits] : keys) {
      world.Backend().SetPadAt(first + static_cast<int>(deathTick) + goFrame - 1, bits);
    }
    world.dieAfterTick = deathTick;
    world.MakeScene();
    for (int64_t t = 0; t < deathTick; ++t) world.Frame();
  }

  // Runs GO frame g; false once the scene has handed over.
  bool Frame() {
    ++goFrame;
    world_.calls.Clear();
    return world_.Frame();
  }
  int goFrame = 0;

 private:
  RunWorld& world_;
};

TEST(GameOver, TimelineTable) {
  struct Case {
    const char* what;
    bool watched;
    bool newRecord;
    std::map<int, int> keys;  // GO frame -> newly held keys
    int nameEntryFrame;       // 0: none within the frames run
    int endFrame;             // the GO frame that hands over; 0: none
    int32_t mode = Original;
    int64_t run = kDeathTick;  // ticks until the player dies
    int32_t best = -1;         // the best score to beat; -1: by newRecord
  } cases[] = {
      {"played, no keys: waits at the decision", false, false, {}, 0, 0},
      {"watched, no keys: ends at 279", true, false, {}, 0, 279},
      {"new record: name entry at once at 299", false, true, {}, 299, 299},
      {"Z in the first 85 frames does nothing", false, false, {{85, kZ}, {300, kZ}}, 0, 300},
      // Z in the frame that reaches -642 is a skip back to -640, not a decision.
      {"Z at 299 skips, Z at 301 leaves", false, false, {{299, kZ}, {301, kZ}}, 0, 301},
      {"Z skips to -260, then to -640, then Z leaves", false, false,
       {{86, kZ}, {88, kZ}, {90, kZ}}, 0, 90},
      {"watched: the second Z ends the replay", true, false, {{100, kZ}, {102, kZ}}, 0, 102},
      {"X before Z at the decision", false, false, {{300, kX | kZ}}, 300, 300},
      {"X at the decision starts name entry", false, false, {{310, kX}}, 310, 310},
      // A record is the run's own time, its counter less the 51200 start.
      {"DeathLabel: a run of 5 is no record over a best of 100", false, false, {}, 0, 0,
       DeathLabel, 5, 100},
      {"DeathLabel: a run of 150 is", false, false, {}, 299, 299, DeathLabel, 150, 100},
      {"Fate: a run of 5 is no record over a best of 100", false, false, {}, 0, 0, Fate, 5, 100},
      {"Fate: a run of 150 is", false, false, {}, 299, 299, Fate, 150, 100},
  };
  RunWorld world;
  const std::string replay = world.SavedRun(0, 0, kDeathTick, 31).replay;
  // The hero of the Fate rows outlasts their runs; kept apart from the
  // replays that the rows save.
  const std::string hero = fs::absolute("hero.rep").string();
  fs::copy_file(world.SavedRun(DeathLabel, 0, 400, 31).replay, hero);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameOverRun run(world, c.newRecord, c.keys, c.mode, c.watched ? replay : "", 0, c.run,
                    c.mode == Fate ? hero : "");
    if (c.best >= 0) Context().best->score = c.best;
    if (c.mode == Fate) ASSERT_TRUE(world.scene->GetHero());
    world.Backend().QueueTextInput("ABC", 0);
    int captureFrame = 0;
    int nameEntryFrame = 0;
    int endFrame = 0;
    while (run.goFrame < 320 && !endFrame) {
      const bool stay = run.Frame();
      if (CountCalls(world.calls, "MakeScreenImage")) captureFrame = run.goFrame;
      if (CountCalls(world.calls, "InputTextLine")) nameEntryFrame = run.goFrame;
      if (run.goFrame < 86) {
        EXPECT_EQ(world.scene->CountDown(), 255 - 3 * run.goFrame);
      }
      if (!stay) endFrame = run.goFrame;
    }
    // Every run reaches frame 86 without a skip below 0 before it.
    EXPECT_EQ(captureFrame, 86);
    EXPECT_EQ(nameEntryFrame, c.nameEntryFrame);
    EXPECT_EQ(endFrame, c.endFrame);
    EXPECT_EQ(world.ticks, c.run);
  }
}

// What the table of sums shows: the row's number as drawn, from the frame's
// text draws.
bool Shows(const kit::CallLog& calls, const std::string& text) {
  for (const kit::Call& call : calls.Named("DrawTextWithFont")) {
    if (std::get<std::string>(call.args[2]) == text) return true;
  }
  return false;
}

TEST(GameOver, RowsRollUntilTheirTurnAndTheKitGeneratorRestsFromTheCapture) {
  RunWorld world;
  GameOverRun run(world, false, {{100, kZ}});
  world.scene->GetPlayer()->nutrientSums[0] = 12.5;
  world.scene->GetPlayer()->nutrientSums[7] = 3.5;
  world.scene->GetPlayer()->weightSum = 7.0;
  std::map<int, std::array<bool, 4>> seen;  // row 0, row 7, row 8, closing line
  size_t drawsFromCapture = 0;
  while (run.goFrame < 110) {
    run.Frame();
    seen[run.goFrame] = {Shows(world.calls, "    12.5"), Shows(world.calls, "     3.5"),
                         Shows(world.calls, "     7.0"),
                         Shows(world.calls, "野菜はスタッフがおいしく頂きました")};
    if (run.goFrame >= 86) drawsFromCapture += CountCalls(world.calls, "PlatformRandom");
  }
  EXPECT_EQ(drawsFromCapture, 0u);
  EXPECT_FALSE(seen[92][0]);  // drew -18: rolling
  EXPECT_TRUE(seen[93][0]);   // drew -21: the true sum
  EXPECT_FALSE(seen[100][1]);
  // Z in frame 100 jumps to -260: rows 0 to 7 are true in the next frame,
  // the weight row and the closing line one frame later.
  EXPECT_TRUE(seen[101][1]);
  EXPECT_FALSE(seen[101][2]);
  EXPECT_FALSE(seen[101][3]);
  EXPECT_TRUE(seen[102][2]);
  EXPECT_TRUE(seen[102][3]);
}

// Whether the frame drew a picture whose file name ends in `name`, as a
// whole picture or as a cell of a sheet.
bool DrewPicture(RunWorld& world, const std::string& name) {
  for (const kit::Call& call : world.calls.Calls()) {
    size_t handleArg = 0;
    if (call.name == "DrawImageRotated") {
      handleArg = 4;
    } else if (call.name == "DrawImageCellRotated") {
      handleArg = 8;
    } else {
      continue;
    }
    const std::string path =
        world.Backend().PathOf(static_cast<int>(std::get<int64_t>(call.args[handleArg])));
    if (path.size() >= name.size() + 1 &&
        path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0) {
      return true;
    }
  }
  return false;
}

// Whether the frame drew the captured picture at half brightness.
bool DrewDarkenedCapture(RunWorld& world) {
  const std::vector<kit::Call>& calls = world.calls.Calls();
  const kit::Call half{"SetDrawBrightness", {int64_t{128}, int64_t{128}, int64_t{128}}};
  const kit::Call image{"DrawImage",
                        {int64_t{0}, int64_t{0},
                         int64_t{world.scene->GetGameOverScreen()->capturedImage}, int64_t{1}}};
  const kit::Call full{"SetDrawBrightness", {int64_t{255}, int64_t{255}, int64_t{255}}};
  for (size_t i = 0; i + 2 < calls.size(); ++i) {
    if (calls[i] == half && calls[i + 1] == image && calls[i + 2] == full) return true;
  }
  return false;
}

// What game over draws and plays at chosen frames, from the kit calls of
// each: the death explosion, the run's music, the frozen picture darkened
// under the mode's overlay, and the closing prompt that blinks 40 frames on
// and 20 off.
TEST(GameOver, ScreenAtChosenFrames) {
  struct Row {
    int32_t mode;
    int goFrame;
    bool musicStops;
    bool explosion;     // a cell of it drawn
    size_t explosions;  // death effects in the effect list after the frame
    bool darkened;
    const char* layer;  // the overlay; nullptr: none
    bool prompt;
  };
  const char* const plain = "gameover_layer.png";
  const Row rows[] = {
      // Added after the frame's draw; drawn from the next frame for 24 frames.
      {Original, 1, true, false, 1, false, nullptr, false},
      {Original, 2, false, true, 1, false, nullptr, false},
      {Original, 25, false, true, 1, false, nullptr, false},
      {Original, 26, false, false, 0, false, nullptr, false},
      // Captured in frame 86, drawn frozen from 87.
      {Original, 86, false, false, 0, false, nullptr, false},
      {Original, 87, false, false, 0, true, plain, false},
      {Original, 279, false, false, 0, true, plain, false},
      {Original, 280, false, false, 0, true, plain, true},
      {Original, 319, false, false, 0, true, plain, true},
      {Original, 320, false, false, 0, true, plain, false},
      {Original, 339, false, false, 0, true, plain, false},
      {Original, 340, false, false, 0, true, plain, true},
      {Formula, 86, false, false, 0, false, nullptr, false},
      {Formula, 87, false, false, 0, true, "gameover_layer_inv.png", false},
  };
  const std::string prompt = "Zキーでタイトルへ戻る、Xキーでリプレイ保存";
  RunWorld world;
  std::unique_ptr<GameOverRun> run;
  int32_t mode = -1;
  int music = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + " frame " + std::to_string(row.goFrame));
    if (row.mode != mode) {
      mode = row.mode;
      run = std::make_unique<GameOverRun>(world, false, std::map<int, int>{}, mode);
      music = Context().sound->FindBGM(world.scene->MusicKey());
      ASSERT_NE(music, -1);
    }
    while (run->goFrame < row.goFrame) {
      run->Frame();
      // The music never starts again.
      for (const kit::Call& call : world.calls.Named("PlaySoundHandle")) {
        EXPECT_NE(std::get<int64_t>(call.args[0]), music) << "frame " << run->goFrame;
      }
    }
    const kit::Call stop{"StopSoundHandle", {int64_t{music}}};
    const auto& calls = world.calls.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), stop), row.musicStops ? 1 : 0);
    EXPECT_EQ(DrewPicture(world, "explosion.png"), row.explosion);
    size_t explosions = 0;
    for (const auto& effect : world.scene->GetEffectManage()->GetList()) {
      if (!dynamic_cast<const PlayerDeathEffect*>(effect.get())) continue;
      ++explosions;
      EXPECT_EQ(effect->position, world.scene->GetPlayer()->position);
      EXPECT_EQ(effect->DrawLayer(), 4);
    }
    EXPECT_EQ(explosions, row.explosions);
    EXPECT_EQ(DrewDarkenedCapture(world), row.darkened);
    for (const char* layer : {"gameover_layer.png", "gameover_layer_inv.png"}) {
      EXPECT_EQ(DrewPicture(world, layer), row.layer && std::string(row.layer) == layer)
          << layer;
    }
    EXPECT_EQ(Shows(world.calls, prompt), row.prompt);
  }
}

std::vector<uint8_t> ScoreFileBytes(const std::vector<ScoreData>& levels) {
  RecordWriter out;
  for (const ScoreData& record : levels) WriteRecordBlock(out, record, Context().ScoreMask);
  return out.Bytes();
}

ScoreData Record(int32_t score, const char* name, int32_t level) {
  ScoreData record(1);
  record.score = score;
  std::strncpy(record.name, name, 8);
  record.level = level;
  return record;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GameOver, FilesTable) {
  struct Case {
    const char* what;
    bool newRecord;
    std::map<int, int> keys;
    int textAnswer;  // the name entry's Enter (0) or Esc (2); -1: none queued
    bool watched;
    const char* folder;  // made missing, or a plain file in its place
    bool blocked;
    bool replayWritten;
    const char* scoreName;  // the name in the new score file; nullptr: unchanged
    bool playTimeAdded;
    const char* logged;     // the one log line; nullptr: none
  } cases[] = {
      {"Z at the decision", false, {{300, kZ}}, -1, false, nullptr, false, false, nullptr, true,
       nullptr},
      {"X, ABC, Enter", false, {{299, kX}}, 0, false, nullptr, false, true, nullptr, true,
       nullptr},
      {"new record, ABC, Enter", true, {}, 0, false, nullptr, false, true, "ABC", true, nullptr},
      {"new record, Esc", true, {}, 2, false, nullptr, false, false, "", true, nullptr},
      {"watched", false, {}, -1, true, nullptr, false, false, nullptr, false, nullptr},
      // The safe writer makes a missing folder.
      {"no replay/ folder", true, {}, 0, false, "replay", false, true, "ABC", true, nullptr},
      {"no save/ folder", true, {}, 0, false, "save", false, true, "ABC", true, nullptr},
      {"replay/ cannot be written", true, {}, 0, false, "replay", true, false, "ABC", true,
       "Caution!! リプレイファイルを保存できません\n"},
      {"save/ cannot be written", true, {}, 0, false, "save", true, true, nullptr, true,
       "Caution!! save/score.datを保存できません\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunWorld world;
    const std::string replay = c.watched ? world.SavedRun(0, 1, kDeathTick, 3).replay : "";
    for (const auto& entry : fs::directory_iterator("replay")) {
      if (fs::absolute(entry.path()) != replay) fs::remove(entry.path());
    }
    const std::vector<uint8_t> before =
        ScoreFileBytes({Record(900, "LV0", 0), Record(0, "", 1), Record(800, "LV2", 2)});
    {
      std::ofstream out("save/score.dat", std::ios::binary);
      out.write(reinterpret_cast<const char*>(before.data()), before.size());
    }
    world.Restart();
    if (c.folder) {
      fs::remove_all(c.folder);
      if (c.blocked) std::ofstream(c.folder) << "not a folder";
    }
    kit::test::ClearLoggedLines();
    const int64_t playTime = Context().playHistory->Count(kPlayTimeKey);
    GameOverRun run(world, c.newRecord, c.keys, 0, replay, 1);
    // "a previous name" must never reach a record whose entry was cancelled.
    std::strcpy(Context().result->name, "OLD");
    if (c.textAnswer != -1) world.Backend().QueueTextInput("ABC", c.textAnswer);
    while (run.Frame() && run.goFrame < 400) {
    }
    ASSERT_LT(run.goFrame, 400);
    if (c.watched) {
      EXPECT_EQ(run.goFrame, 279);
    }

    size_t replays = 0;
    if (fs::is_directory("replay")) {
      for (const auto& entry : fs::directory_iterator("replay")) {
        if (fs::absolute(entry.path()) == replay) continue;
        ++replays;
        const auto saved = ParseReplayFile(Context(), entry.path().string(), false);
        ASSERT_TRUE(saved);
        EXPECT_STREQ(saved->record.name, "ABC");
        EXPECT_EQ(saved->record.score, kDeathTick);
      }
    }
    EXPECT_EQ(replays, c.replayWritten ? 1u : 0u);

    const std::string scoreFile = ReadAll("save/score.dat");
    if (!c.scoreName) {
      if (!c.blocked) {
        EXPECT_EQ(scoreFile, std::string(before.begin(), before.end()));
      }
    } else {
      ASSERT_EQ(scoreFile.size(), kScoreFileSize);
      LoadScoreTable(Context());
      const ScoreData& kept0 = *Context().scoreTable[ScoreTableIndex(0, 0)];
      const ScoreData& mine = *Context().scoreTable[ScoreTableIndex(0, 1)];
      const ScoreData& kept2 = *Context().scoreTable[ScoreTableIndex(0, 2)];
      EXPECT_EQ(mine.score, kDeathTick);
      EXPECT_STREQ(mine.name, c.scoreName);
      EXPECT_EQ(kept0.score, 900);
      EXPECT_STREQ(kept0.name, "LV0");
      EXPECT_EQ(kept2.score, 800);
    }
    EXPECT_EQ(kit::test::LoggedLines(),
              c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    EXPECT_EQ(Context().playHistory->Count(kPlayTimeKey) - playTime,
              c.playTimeAdded ? kDeathTick : 0);
    EXPECT_EQ(Context().finishedInput, nullptr);
  }
}

TEST(GameOver, DeathLabelKeepsTheOffsetInTheReplayOnly) {
  RunWorld world;
  for (const auto& entry : fs::directory_iterator("replay")) fs::remove(entry.path());
  const int64_t playTime = Context().playHistory->Count(kPlayTimeKey);
  GameOverRun run(world, true, {}, 1);
  world.Backend().QueueTextInput("DL", 0);
  while (run.Frame()) {
  }
  size_t replays = 0;
  for (const auto& entry : fs::directory_iterator("replay")) {
    ++replays;
    const auto saved = ParseReplayFile(Context(), entry.path().string(), false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->record.score, kDeathTick + 51200);
    EXPECT_EQ(saved->record.mode, 1);
  }
  EXPECT_EQ(replays, 1u);
  LoadScoreTable(Context());
  EXPECT_EQ(Context().scoreTable[ScoreTableIndex(1, 0)]->score, kDeathTick);
  EXPECT_EQ(Context().playHistory->Count(kPlayTimeKey) - playTime, kDeathTick);
}

TEST(GameOver, TieShowsHighScoreInNameEntryButIsNoRecord) {
  RunWorld world;
  fs::remove("save/score.dat");
  GameOverRun run(world, false, {{299, kX}});
  Context().best->score = kDeathTick;
  world.Backend().QueueTextInput("TIE", 0);
  bool highScoreShown = false;
  for (bool stay = true; stay;) {
    stay = run.Frame();
    highScoreShown |= Shows(world.calls, "ハイスコア！");
  }
  EXPECT_EQ(run.goFrame, 299);
  EXPECT_TRUE(highScoreShown);
  EXPECT_FALSE(world.scene->IsNewRecord());
  EXPECT_FALSE(fs::exists("save/score.dat"));
}

TEST(GameOver, NameIsLimitedToEightBytes) {
  RunWorld world;
  for (const auto& entry : fs::directory_iterator("replay")) fs::remove(entry.path());
  GameOverRun run(world, true, {});
  world.Backend().QueueTextInput("ABCDEFGHIJK", 0);
  while (run.Frame()) {
  }
  EXPECT_EQ(std::string(Context().result->name), "ABCDEFGH");
  for (const auto& entry : fs::directory_iterator("replay")) {
    const auto saved = ParseReplayFile(Context(), entry.path().string(), false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::string(saved->record.name), "ABCDEFGH");
  }
}

TEST(GameOverDeathTest, WindowClosedInNameEntryKeepsTheRecordAndPlayTime) {
  RunWorld world;
  for (const auto& entry : fs::directory_iterator("replay")) fs::remove(entry.path());
  fs::remove("save/history.dat");
  world.Restart();
  const int64_t playTime = Context().playHistory->Count(kPlayTimeKey);
  EXPECT_EXIT(
      {
        GameOverRun run(world, true, {});
        std::strcpy(Context().result->name, "OLD");
        world.Backend().QueueTextInput("ABC", -1);
        world.Backend().CloseAt(world.Backend().Flips());
        while (run.Frame()) {
        }
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_empty("replay"));
  LoadScoreTable(Context());
  EXPECT_EQ(Context().scoreTable[ScoreTableIndex(0, 0)]->score, kDeathTick);
  EXPECT_STREQ(Context().scoreTable[ScoreTableIndex(0, 0)]->name, "");
  PlayHistoryData history;
  ReadPlayHistory(history);
  EXPECT_EQ(history.Count(kPlayTimeKey), playTime + kDeathTick);
}

}  // namespace
}  // namespace run_test
