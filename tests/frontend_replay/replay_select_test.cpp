// The replay selection: which files it lists, how its cursor moves, and what
// each decision leaves in the game context.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/normal_input.h"
#include "framework/sound_control.h"
#include "game/frontend/replay_select.h"
#include "game/frontend/replay_select_frame_object.h"
#include "game/frontend/title.h"
#include "game/play/run/zorvel_scene.h"
#include "game/state/enemy_property.h"
#include "game/state/game_context.h"
#include "game/state/player_property.h"
#include "game/state/replay_file.h"
#include "kit/call_log.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "support/temp_dir.h"
#include "support/waiting_pipe.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh folder whose "data" leads to the game's data set,
// with the game context as the start-up leaves it.
class ReplaySelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    kit::test::SetLogFileEnabled(false);
    folder_.emplace(/*enter=*/true);
    fs::create_directory_symlink(fs::path(TAVRINEK_SOURCE_DIR) / "data", "data");
    GameContext& c = GameContext::Instance();
    c.isReplay = c.heroReplay = false;
    c.replayPath.clear();
    c.replayVersion = kReplayFormatVersion;
    MakeRunRecords(c);
    for (int i = 0; i < kScoreTableSize; ++i) c.scoreTable[i]->score = 1000 + i;
    c.playHistory = std::make_shared<PlayHistoryData>();
    if (!c.playerProperty) {
      c.playerProperty = std::make_shared<PlayerProperty>();
      c.playerProperty->Load("data/property/player_data.json", {"Player", "HeroPlayer"});
      for (const char* kind :
           {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"}) {
        auto property = std::make_shared<EnemyProperty>();
        property->Load("data/property/enemy_data.json", {kind});
        c.enemyProperties[kind] = property;
      }
    }
  }
  void TearDown() override {
    scene_.reset();
    folder_.reset();
    kit::EndPlatform();
  }

  // Writes a replay of a run of `mode` and `level` at `path` ("replay/..."),
  // named `name` (up to 9 bytes, copied without a terminating zero).
  void WriteReplay(const std::string& path, int32_t mode, int32_t level, int32_t counted,
                   const char* name = "RUNNER", int second = 0) {
    GameContext& c = GameContext::Instance();
    c.current->mode = c.result->mode = mode;
    c.current->level = c.result->level = level;
    c.result->score = counted;
    std::memset(c.result->name, 0, sizeof c.result->name);
    std::memcpy(c.result->name, name, std::min<size_t>(std::strlen(name), 9));
    c.finishedInput = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 5, true);
    const kit::DateTime when{2026, 12, 1, 10, 20, second};
    auto heroLog = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 5, true);
    ASSERT_TRUE(SaveReplay(c, when, heroLog.get(), 600));
    fs::create_directories(fs::path(path).parent_path());
    fs::rename(ReplayFilePath(when), path);
    c.current->mode = 0;
    c.current->level = 0;
  }

  // Opens the scene for a `mode` run of `level` (3 = hero choice).
  void Open(int32_t mode = 0, int32_t level = 0) {
    GameContext::Instance().current->mode = mode;
    GameContext::Instance().current->level = level;
    scene_ = std::make_unique<ReplaySelect>();
  }

  // Holds `bits` for one frame, then releases everything for one frame
  // (unless the scene has handed over); the result of the first Update.
  bool Frame(int bits = 0) {
    backend_->SetPadAt(backend_->Flips(), bits);
    const bool stays = scene_->Update();
    kit::FlipScreen();
    if (stays) {
      scene_->Update();
      kit::FlipScreen();
    }
    return stays;
  }

  // Runs `frames` frames with `bits` held throughout.
  void Hold(int bits, int frames) {
    for (int i = 0; i < frames; ++i) {
      backend_->SetPadAt(backend_->Flips(), bits);
      scene_->Update();
      kit::FlipScreen();
    }
    Frame(0);
  }

  std::vector<std::string> PathsOf(int32_t mode, int32_t level) const {
    std::vector<std::string> paths;
    for (const auto& entry : scene_->Lists()[ScoreTableIndex(mode, level)]) {
      paths.push_back(entry.path);
    }
    return paths;
  }

  kit::test::RecordingBackend* backend_ = nullptr;
  std::optional<test_support::ScopedTempDir> folder_;
  std::unique_ptr<ReplaySelect> scene_;
};

TEST_F(ReplaySelectTest, ListsExactlyTheGoodReplaysInSearchOrder) {
  WriteReplay("replay/a.rep", Original, 0, 300);
  WriteReplay("replay/rep", Original, 0, 301);  // a name without a dot is its own extension
  WriteReplay("replay/sub/deeper/b.rep", Original, 0, 302);
  WriteReplay("replay/noname.rep", Original, 0, 303, "ABCDEFGHI");  // no zero byte in the name
  for (const char* refused : {"replay/a.REP", "replay/a.repx", "replay/a.rep.bak"}) {
    fs::copy_file("replay/a.rep", refused);
  }
  WriteReplay("replay/version.rep", Original, 0, 304);
  {
    std::fstream file("replay/version.rep", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0);
    file.put('\x7f');
  }
  WriteReplay("replay/mode.rep", 7, 0, 305);
  WriteReplay("replay/level.rep", Original, 3, 306);
  {
    std::ifstream in("replay/a.rep", std::ios::binary);
    std::string head(40, '\0');
    in.read(head.data(), 40);
    std::ofstream("replay/short.rep", std::ios::binary) << head;
  }
  WriteReplay("replay/death.rep", DeathLabel, 2, 51200 + 3725);

  Open();
  EXPECT_EQ(PathsOf(Original, 0),
            (std::vector<std::string>{"replay/a.rep", "replay/noname.rep", "replay/rep",
                                      "replay/sub/deeper/b.rep"}));
  EXPECT_STREQ(scene_->Lists()[0][1].record.name, "ABCDEFGH");
  ASSERT_EQ(PathsOf(DeathLabel, 2), std::vector<std::string>{"replay/death.rep"});
  EXPECT_EQ(scene_->Lists()[ScoreTableIndex(DeathLabel, 2)][0].record.score, 3725);
  size_t total = 0;
  for (const auto& list : scene_->Lists()) total += list.size();
  EXPECT_EQ(total, 5u);
}

// Only regular files are read, and none is waited on: a named pipe named
// like a replay is passed over at once, a folder named like one is searched,
// and a link to a replay is listed.
TEST_F(ReplaySelectTest, ListsOnlyRegularFilesWithoutWaiting) {
  WriteReplay("replay/a.rep", Original, 0, 300);
  WriteReplay("replay/sub.rep/b.rep", Original, 0, 301);
  fs::create_symlink("a.rep", "replay/link.rep");
  test_support::WaitingPipe pipe("replay/20260101000000.rep");
  ASSERT_TRUE(pipe.Made());
  Open();
  EXPECT_FALSE(pipe.Released());
  EXPECT_EQ(PathsOf(Original, 0), (std::vector<std::string>{"replay/a.rep", "replay/link.rep",
                                                            "replay/sub.rep/b.rep"}));
}

TEST_F(ReplaySelectTest, NoReplayFolderGivesEmptyListsAndZReturnsToTheTitle) {
  Open();
  EXPECT_EQ(scene_->EntryCount(), 0);
  EXPECT_TRUE(Frame(kit::kPadZ));  // enters the list
  EXPECT_FALSE(Frame(kit::kPadZ));
  EXPECT_FALSE(GameContext::Instance().isReplay);  // the title opens at its mode menu
  auto next = scene_->TakeNext();
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(dynamic_cast<ZorvelScene*>(next.get()), nullptr);
}

TEST_F(ReplaySelectTest, SelectorsWrapAndResetTheWindow) {
  for (int i = 0; i < 9; ++i) {
    WriteReplay("replay/" + std::to_string(i) + ".rep", Original, 0, 100 + i, "R", i);
  }
  Open();
  ASSERT_EQ(scene_->EntryCount(), 9);
  // A window moved inside the list stays when X leaves the list ...
  Frame(kit::kPadZ);
  for (int i = 0; i < 7; ++i) Frame(kit::kPadDown);
  EXPECT_TRUE(Frame(kit::kPadX));
  ASSERT_EQ(scene_->ListFocus(), 0);
  ASSERT_EQ(scene_->Cursor()[3], 5);
  ASSERT_EQ(scene_->Cursor()[4], 2);
  // ... and goes back to its top with a selector change.
  Frame(kit::kPadLeft);  // Original -> AirFlow
  EXPECT_EQ(scene_->Cursor()[0], AirFlow);
  EXPECT_EQ(scene_->EntryCount(), 0);
  EXPECT_EQ(scene_->Cursor()[3], 0);
  EXPECT_EQ(scene_->Cursor()[4], 0);
  Frame(kit::kPadRight);
  EXPECT_EQ(scene_->Cursor()[0], Original);
  EXPECT_EQ(scene_->EntryCount(), 9);
  Frame(kit::kPadDown);
  EXPECT_EQ(scene_->Cursor()[2], 1);
  Frame(kit::kPadRight);
  Frame(kit::kPadRight);
  Frame(kit::kPadRight);  // level 2 -> 0
  EXPECT_EQ(scene_->Cursor()[1], 0);
  Frame(kit::kPadUp);
  EXPECT_EQ(scene_->Cursor()[2], 0);
}

TEST_F(ReplaySelectTest, NineEntriesInSixRowsScrollToThreeAndBack) {
  for (int i = 0; i < 9; ++i) {
    WriteReplay("replay/" + std::to_string(i) + ".rep", Original, 0, 100 + i, "R", i);
  }
  Open();
  Frame(kit::kPadZ);
  ASSERT_EQ(scene_->ListFocus(), 1);
  // Held down: the first frame counts, then every 12th.
  Hold(kit::kPadDown, 12 * 10);
  EXPECT_EQ(scene_->Cursor()[3], 5);
  EXPECT_EQ(scene_->Cursor()[4], 3);
  Hold(kit::kPadUp, 12 * 10);
  EXPECT_EQ(scene_->Cursor()[3], 0);
  EXPECT_EQ(scene_->Cursor()[4], 0);
  // Down once counts on the first held frame only.
  Hold(kit::kPadDown, 12);
  EXPECT_EQ(scene_->Cursor()[3], 1);
  Hold(kit::kPadDown, 13);
  EXPECT_EQ(scene_->Cursor()[3], 3);
}

TEST_F(ReplaySelectTest, ZAndXInOneFrameEntersAndLeavesTheList) {
  WriteReplay("replay/a.rep", Original, 0, 300);
  Open();
  EXPECT_TRUE(Frame(kit::kPadZ | kit::kPadX));
  EXPECT_EQ(scene_->ListFocus(), 0);
  Frame(kit::kPadZ);
  EXPECT_TRUE(Frame(kit::kPadX));  // watching: back to the selectors
  EXPECT_EQ(scene_->ListFocus(), 0);
  GameContext::Instance().titleEntered = 1;
  EXPECT_FALSE(Frame(kit::kPadX));  // the title at its main menu
  std::unique_ptr<Vamt::VamtScene> next = scene_->TakeNext();
  const auto* title = dynamic_cast<const Title*>(next.get());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->State(), kTitleMainMenu);
}

// The hero choice shows five rows of the DeathLabel and Fate replays of the
// level; X leaves it for the title's mode menu, keeping the window.
TEST_F(ReplaySelectTest, HeroChoiceScrollsFiveRowsAndXGoesToTheModeMenu) {
  for (int i = 0; i < 4; ++i) {
    WriteReplay("replay/d" + std::to_string(i) + ".rep", DeathLabel, 1, 51200 + i, "D", i);
  }
  for (int i = 0; i < 3; ++i) {
    WriteReplay("replay/f" + std::to_string(i) + ".rep", Fate, 1, 51200 + i, "F", 10 + i);
  }
  WriteReplay("replay/other.rep", Fate, 2, 51200, "F", 20);
  GameContext& c = GameContext::Instance();
  c.titleEntered = 1;
  c.replaySceneParameter->listFocus = 1;
  Open(Fate, 1);
  EXPECT_EQ(scene_->VisibleRows(), 5);
  EXPECT_EQ(scene_->EntryCount(), 7);
  EXPECT_EQ(scene_->ListFocus(), 1);
  Hold(kit::kPadDown, 12 * 8);
  EXPECT_EQ(scene_->Cursor()[3], 4);
  EXPECT_EQ(scene_->Cursor()[4], 2);

  ASSERT_FALSE(Frame(kit::kPadX));
  std::unique_ptr<Vamt::VamtScene> next = scene_->TakeNext();
  const auto* title = dynamic_cast<const Title*>(next.get());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->State(), kTitleModeMenu);
  EXPECT_EQ(c.replaySceneParameter->listFocus, 1);
  EXPECT_EQ(c.replaySceneParameter->cursor[3], 4);
  EXPECT_EQ(c.replaySceneParameter->cursor[4], 2);
  EXPECT_EQ(c.playHistory->Count("フェイト"), 0);
}

// What each choice leaves in the context, and the memory kept for the next
// visit.
TEST_F(ReplaySelectTest, DecisionsSetTheContextForTheRun) {
  WriteReplay("replay/o.rep", Original, 1, 300);
  WriteReplay("replay/d.rep", DeathLabel, 2, 51200 + 700, "HERO1");
  WriteReplay("replay/f.rep", Fate, 2, 51200 + 800, "HERO2");
  GameContext& c = GameContext::Instance();
  struct Case {
    const char* what;
    int32_t openMode, openLevel;
    std::array<int32_t, 5> cursor;
    int32_t downs;
    const char* path;
    bool isReplay, heroReplay;
    int32_t mode, level, best;
    int64_t fateCount;
  };
  const std::vector<Case> cases = {
      {"watch Original", Original, 0, {0, 1, 1, 0, 0}, 0, "replay/o.rep", true, false, Original, 1,
       1000 + 5, 0},
      {"watch Fate", Original, 0, {3, 2, 1, 0, 0}, 0, "replay/f.rep", true, true, Fate, 2, 1013, 0},
      {"hero DeathLabel", Fate, 2, {0, 0, 0, 0, 0}, 0, "replay/d.rep", false, true, Fate, 2, 1013,
       1},
      {"hero Fate", Fate, 2, {0, 0, 0, 0, 0}, 1, "replay/f.rep", false, true, Fate, 2, 1013, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.playHistory = std::make_shared<PlayHistoryData>();
    c.replaySceneParameter->listFocus = 1;
    std::copy(k.cursor.begin(), k.cursor.end(), c.replaySceneParameter->cursor);
    Open(k.openMode, k.openLevel);
    for (int i = 0; i < k.downs; ++i) Frame(kit::kPadDown);
    ASSERT_FALSE(Frame(kit::kPadZ));
    EXPECT_EQ(c.replayPath, k.path);
    EXPECT_EQ(c.isReplay, k.isReplay);
    EXPECT_EQ(c.heroReplay, k.heroReplay);
    EXPECT_EQ(c.current->mode, k.mode);
    EXPECT_EQ(c.current->level, k.level);
    EXPECT_EQ(c.best->score, k.best);
    EXPECT_EQ(c.playHistory->Count("フェイト"), k.fateCount);
    EXPECT_EQ(c.replaySceneParameter->listFocus, 1);
    EXPECT_EQ(c.replaySceneParameter->cursor[3], k.downs);
    scene_.reset();  // the run is not started: its successor goes with the scene
    c.isReplay = c.heroReplay = false;
  }
}

// A window remembered from a longer list is bounded by the list it opens on:
// a 9-entry list scrolled down, then the hero choice with 2 candidates.
TEST_F(ReplaySelectTest, RestoredWindowIsBoundedByTheNewList) {
  for (int i = 0; i < 9; ++i) {
    WriteReplay("replay/o" + std::to_string(i) + ".rep", Original, 1, 100 + i, "R", i);
  }
  WriteReplay("replay/d.rep", DeathLabel, 1, 51200 + 700, "HERO1", 30);
  WriteReplay("replay/f.rep", Fate, 1, 51200 + 800, "HERO2", 31);
  GameContext& c = GameContext::Instance();
  c.replaySceneParameter->listFocus = 1;
  const int32_t remembered[5] = {0, 1, 0, 5, 3};
  std::copy(std::begin(remembered), std::end(remembered), c.replaySceneParameter->cursor);
  Open(Fate, 1);
  EXPECT_EQ(scene_->EntryCount(), 2);
  EXPECT_EQ(scene_->Cursor()[4], 0);
  EXPECT_EQ(scene_->Cursor()[3], 1);
  Frame();
  ASSERT_FALSE(Frame(kit::kPadZ));
  EXPECT_EQ(c.replayPath, "replay/f.rep");
}

// The same scene with the front end's music and effects loaded, so that the
// sounds of each frame can be told.
class ReplaySelectSounds : public ReplaySelectTest {
 protected:
  void SetUp() override {
    ReplaySelectTest::SetUp();
    auto sound = std::make_shared<Vamt::SoundControl>();
    sound->LoadBGM("bgm_title.ogg", "data/sound/BGM/bgm_title.ogg");
    for (const char* effect : {"se_select.wav", "se_over1.wav"}) {
      sound->LoadSE(effect, std::string("data/sound/SE/") + effect);
    }
    GameContext::Instance().sound = sound;
  }
  void TearDown() override {
    ReplaySelectTest::TearDown();
    GameContext::Instance().sound.reset();
  }

  // The effects played since the call log was last cleared, by file name.
  std::vector<std::string> Effects() const {
    std::vector<std::string> names;
    for (const kit::Call& call : kit::test::RecordedCalls().Named("PlaySoundHandle")) {
      if (std::get<int64_t>(call.args[1]) != kit::kPlayBackground) continue;
      const int handle = static_cast<int>(std::get<int64_t>(call.args[0]));
      names.push_back(fs::path(backend_->PathOf(handle)).filename().string());
    }
    return names;
  }
};

// One frame of keys on a list of three replays: only the first counting
// direction (up, down, left, right) is acted on, even when it cannot move;
// left and right do nothing inside the list; only moves and entering the
// list make a sound.
TEST_F(ReplaySelectSounds, OneFrameOfKeysMovesTheCursorAndSounds) {
  for (int i = 0; i < 3; ++i) {
    WriteReplay("replay/" + std::to_string(i) + ".rep", Original, 0, 100 + i, "R", i);
  }
  struct Case {
    const char* what;
    int32_t focus;
    std::array<int32_t, 5> cursor;  // rows and window are restored only inside the list
    int keys;
    bool stays;
    int32_t focusAfter;
    std::array<int32_t, 5> cursorAfter;
    std::vector<std::string> effects;
  };
  const std::vector<Case> cases = {
      {"up and left on selector row 0", 0, {0, 0, 0, 0, 0}, kit::kPadUp | kit::kPadLeft, true, 0,
       {0, 0, 0, 0, 0}, {}},
      {"down and left on selector row 0", 0, {0, 0, 0, 0, 0}, kit::kPadDown | kit::kPadLeft, true,
       0, {0, 0, 1, 0, 0}, {"se_over1.wav"}},
      {"left in the list", 1, {0, 0, 0, 1, 0}, kit::kPadLeft, true, 1, {0, 0, 0, 1, 0}, {}},
      {"right in the list", 1, {0, 0, 1, 1, 0}, kit::kPadRight, true, 1, {0, 0, 1, 1, 0}, {}},
      {"down on the last entry", 1, {0, 0, 0, 2, 0}, kit::kPadDown, true, 1, {0, 0, 0, 2, 0}, {}},
      {"up in the list", 1, {0, 0, 0, 2, 0}, kit::kPadUp, true, 1, {0, 0, 0, 1, 0},
       {"se_over1.wav"}},
      {"Z on the selectors", 0, {0, 0, 0, 0, 0}, kit::kPadZ, true, 1, {0, 0, 0, 0, 0},
       {"se_select.wav"}},
      {"Z on an entry", 1, {0, 0, 0, 1, 0}, kit::kPadZ, false, 1, {0, 0, 0, 1, 0}, {}},
      {"X in the list", 1, {0, 0, 0, 1, 0}, kit::kPadX, true, 0, {0, 0, 0, 1, 0}, {}},
  };
  GameContext& c = GameContext::Instance();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.replaySceneParameter->listFocus = k.focus;
    std::copy(k.cursor.begin(), k.cursor.end(), c.replaySceneParameter->cursor);
    Open();
    kit::test::RecordedCalls().Clear();
    EXPECT_EQ(Frame(k.keys), k.stays);
    EXPECT_EQ(scene_->ListFocus(), k.focusAfter);
    EXPECT_EQ(scene_->Cursor(), k.cursorAfter);
    EXPECT_EQ(Effects(), k.effects);
    scene_.reset();
    c.isReplay = c.heroReplay = false;
  }
}

// Reopened on the selectors, the scene keeps the mode and level of its last
// visit and starts at the first selector and the window's top; reopened
// inside the list, it keeps every cursor value.
TEST_F(ReplaySelectTest, ReopeningRestoresTheCursorAsTheFocusSays) {
  for (int i = 0; i < 8; ++i) {
    WriteReplay("replay/" + std::to_string(i) + ".rep", Formula, 1, 100 + i, "R", i);
  }
  GameContext& c = GameContext::Instance();
  const int32_t saved[5] = {Formula, 1, 1, 3, 2};
  for (const auto& [focus, expected] :
       {std::pair{0, std::array<int32_t, 5>{Formula, 1, 0, 0, 0}},
        std::pair{1, std::array<int32_t, 5>{Formula, 1, 1, 3, 2}}}) {
    SCOPED_TRACE(focus);
    c.replaySceneParameter->listFocus = focus;
    std::copy(std::begin(saved), std::end(saved), c.replaySceneParameter->cursor);
    Open();
    EXPECT_EQ(scene_->ListFocus(), focus);
    EXPECT_EQ(scene_->Cursor(), expected);
  }
}

}  // namespace
