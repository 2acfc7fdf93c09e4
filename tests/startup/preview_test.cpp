/*
 * Checks the game's start-up scene against a recording kit back end that logs each platform call
 * as text instead of acting on it. SetUp builds a fresh data tree with sound, image and property
 * files. Each test then constructs a Preview, whose constructor runs the whole start-up, and
 * inspects the recorded calls, the process-wide GameContext and the log. Tests that expect the
 * program to end run in a death-test child, which reports the kit's state through an exit handler
 * on standard error. GameContext is one instance for the whole process, so state left by earlier
 * tests must be cleared or accounted for.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/font_control.h"
#include "framework/sound_control.h"
#include "game/frontend/title.h"
#include "game/startup/fatal_error.h"
#include "game/startup/preview.h"
#include "game/state/enemy_property.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "game/state/player_property.h"
#include "kit/call_log.h"
#include "kit/embedded_font.h"
#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace {

// Seven records, of which only Carrot and Shobon hold values for the first test to read back; the
// empty objects still count as records.
const char* kEnemyData = R"({
  "Carrot": {"Energy": {"Cal": 1}}, "Radish": {}, "Cabbage": {}, "Eggplant": {},
  "Tomato": {}, "Wasabi": {}, "Shobon": {"VanishBorder": {"Left": -400}}
})";

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end is swapped in first so every later kit call, including those made by SetUp,
    // goes to a fresh recorder.
    backend_ = &kit::test::UseRecordingBackend();
    kit::test::SetLogFileEnabled(false);
    kit::test::ClearLoggedLines();
    // The context lives for the whole process; start each test from fonts
    // that no earlier start-up made.
    GameContext::Instance().fonts.clear();
    // Media files are written with a path only; the start-up's folder walks find them by name.
    tree_.Write("data/sound/BGM/bgm_title.ogg");
    tree_.Write("data/sound/SE/se_select.wav");
    tree_.Write("data/graph/title_logo.png");
    // The two records hold different values, so the first test can tell which record GetNumber
    // reads and which Record() names.
    tree_.Write("data/property/player_data.json",
                R"({"Player": {"EnhanceRate": 1.5}, "HeroPlayer": {"EnhanceRate": 2}})");
    tree_.Write("data/property/enemy_data.json", kEnemyData);
    // The play history goes in this folder; the error test checks that no save/history.dat appears
    // in it.
    tree_.MakeFolder("save");
  }
  void TearDown() override { kit::EndPlatform(); }

  // The calls of these names, in order, as text.
  static std::vector<std::string> CallsNamed(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const kit::Call& c : kit::test::RecordedCalls().Calls()) {
      // Filtering by name keeps the expected list short while still fixing the relative order of
      // the calls that matter.
      if (names.count(c.name)) out.push_back(c.ToString());
    }
    return out;
  }

  static int64_t LaunchCount() {
    // Reads the launch counter from the play history that the start-up loaded into the context.
    return GameContext::Instance().playHistory->Count(kLaunchCountKey);
  }

  test_support::DataTree tree_;
  kit::test::RecordingBackend* backend_ = nullptr;
};

TEST_F(StartUp, LoadsEverythingInOrderAndHandsOverToTheTitle) {
  auto preview = std::make_unique<Preview>();
  GameContext& context = GameContext::Instance();
  // ASSERT so that the warmUp indexing below cannot run past the end of the font list.
  ASSERT_EQ(context.fonts.size(), 4u);
  const std::string size = std::to_string(kit::EmbeddedFontSize());
  // Each font is drawn once in white (0xFFFFFF) at 0,0; the expected text is built from the handle
  // the context holds, because handles come from the back end.
  const auto warmUp = [&](int font) {
    return R"(DrawTextWithFont(0, 0, "モード選択", 16777215, )" +
           std::to_string(context.fonts[font]->GetHandle()) + ", 0, 0)";
  };
  // EndPlatform is in the filter but not in the list, so a good start-up must not end the kit. The
  // window is set up before StartPlatform; old images and sounds are cleared before anything
  // loads; fonts are created at sizes 20, 64, 28 and 16 and are warmed in that same order.
  EXPECT_EQ(CallsNamed({"AskQuestion", "ChangeWindowMode", "SetWindowCaption", "SetScreenMode",
                        "StartPlatform", "EndPlatform", "DeleteAllImages", "DeleteAllSounds",
                        "ReleaseMaskScreen", "SetDrawTarget", "LoadMusic",
                        "LoadSoundEffect", "LoadImageFile", "RegisterMemoryFont",
                        "CreateFontToHandle", "DrawTextWithFont", "ClearScreen"}),
            (std::vector<std::string>{
                R"(AskQuestion("フルスクリーンで起動しますか？", "Tavrinek"))",
                "ChangeWindowMode(1)",
                R"(SetWindowCaption("Tavrinek"))",
                "SetScreenMode(640, 480, 32, 60)",
                "StartPlatform()",
                "DeleteAllImages()",
                "DeleteAllSounds()",
                "ReleaseMaskScreen()",
                "SetDrawTarget(-2)",
                R"(LoadMusic("data/sound/BGM/bgm_title.ogg"))",
                R"(LoadSoundEffect("data/sound/SE/se_select.wav", 3, -1))",
                R"(LoadImageFile("data/graph/title_logo.png"))",
                "RegisterMemoryFont(" + size + ")",
                R"(CreateFontToHandle("Test Gothic", 20, -1, 19, -1, -1, 0, -1))",
                R"(CreateFontToHandle("Test Gothic", 64, -1, 19, -1, -1, 0, -1))",
                R"(CreateFontToHandle("Test Gothic", 28, -1, 19, -1, -1, 0, -1))",
                R"(CreateFontToHandle("Test Gothic", 16, -1, 19, -1, -1, 0, -1))",
                warmUp(0),
                warmUp(1),
                warmUp(2),
                warmUp(3),
                "ClearScreen()",
            }));
  EXPECT_EQ(backend_->FontSizes(), (std::vector<int>{20, 64, 28, 16}));
  // The archive extension is compared as a UTF-16 literal.
  EXPECT_EQ(kit::ArchiveExtension(), u"dat");

  // Music is keyed by its bare file name, without the folder.
  EXPECT_EQ(context.sound->bgmHandles.count("bgm_title.ogg"), 1u);
  // Only the current score record is left unfrozen; the best record and every score-table entry
  // are frozen.
  EXPECT_EQ(context.current->frozen, 0);
  EXPECT_EQ(context.best->frozen, 1);
  for (const auto& entry : context.scoreTable) EXPECT_EQ(entry->frozen, 1);
  EXPECT_EQ(context.playerProperty->Record()->recordName, "HeroPlayer");
  EXPECT_EQ(context.playerProperty->GetNumber("EnhanceRate"), 1.5);
  // All seven records are loaded, the empty ones included.
  EXPECT_EQ(context.enemyProperties.size(), 7u);
  EXPECT_EQ(context.enemyProperties.at("Carrot")->GetEnergy().Cal, 1);
  EXPECT_EQ(context.enemyProperties.at("Shobon")->GetVanishBorder().Left, -400);
  EXPECT_EQ(context.replayVersion, 3);
  EXPECT_NE(context.scriptVm, nullptr);
  EXPECT_EQ(LaunchCount(), 1);

  // A start-up with every file present logs nothing.
  EXPECT_TRUE(kit::test::LoggedLines().empty());

  // The first frame hands over to the title, which opens at its press screen.
  EXPECT_FALSE(preview->Update());
  std::unique_ptr<Vamt::VamtScene> next = preview->TakeNext();
  // The dynamic_cast checks the next scene's type; ASSERT stops the test before a null pointer
  // could be dereferenced.
  const auto* title = dynamic_cast<const Title*>(next.get());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->State(), kTitlePress);
}

TEST_F(StartUp, MissingSoundAndImageFoldersLoadAndReportNothing) {
  // With both folders gone, the walks find nothing, yet the start-up completes with no load call
  // and no log line.
  std::filesystem::remove_all(tree_.Root() / "data/sound");
  std::filesystem::remove_all(tree_.Root() / "data/graph");
  Preview preview;
  EXPECT_TRUE(kit::test::RecordedCalls().Named("LoadMusic").empty());
  EXPECT_TRUE(kit::test::RecordedCalls().Named("LoadImageFile").empty());
  EXPECT_TRUE(GameContext::Instance().sound->bgmHandles.empty());
  EXPECT_TRUE(kit::test::LoggedLines().empty());
}

TEST_F(StartUp, AnswerChoosesWindowOrFullScreen) {
  // Yes means full screen, so no ChangeWindowMode call is made.
  backend_->SetQuestionAnswer(kit::QuestionAnswer::Yes);
  Preview fullScreen;
  EXPECT_TRUE(kit::test::RecordedCalls().Named("ChangeWindowMode").empty());

  // A new back end drops the first Preview's calls, so the second Preview's calls are checked
  // alone.
  backend_ = &kit::test::UseRecordingBackend();
  backend_->SetQuestionAnswer(kit::QuestionAnswer::No);
  Preview window;
  // No gives exactly one ChangeWindowMode(1).
  EXPECT_EQ(kit::test::RecordedCalls().Named("ChangeWindowMode"),
            (std::vector<kit::Call>{{"ChangeWindowMode", {int64_t{1}}}}));
}

// Installs a fresh back end whose state the child prints as its process
// ends (exit handlers run on std::exit), for the parent to match.
kit::test::RecordingBackend& ReportKitAtExit() {
  // Static so that the captureless lambda, which atexit needs as a plain function pointer, can
  // reach the back end; it is re-pointed on each call.
  static kit::test::RecordingBackend* backend = nullptr;
  backend = &kit::test::UseRecordingBackend();
  // The handler runs only in the death-test child, as that process exits.
  std::atexit([] {
    std::fprintf(stderr, "started=%d ended=%d\n", backend->Started() ? 1 : 0,
                 backend->Ended() ? 1 : 0);
  });
  return *backend;
}

TEST_F(StartUp, CancelEndsWithOneBeforeTheKitStarts) {
  // Cancel ends the program with code 1 before the kit is started, and the kit is never ended
  // either.
  EXPECT_EXIT(
      {
        ReportKitAtExit().SetQuestionAnswer(kit::QuestionAnswer::Cancel);
        Preview preview;
      },
      ::testing::ExitedWithCode(1), "started=0 ended=0");
}

TEST_F(StartUp, KitThatCannotStartIsEndedAndExitsWithMinusOne) {
  // An exit status keeps only its low 8 bits, so -1 shows as 255; the kit is still ended even
  // though it never started.
  EXPECT_EXIT(
      {
        ReportKitAtExit().FailStart(true);
        Preview preview;
      },
      ::testing::ExitedWithCode(255), "started=0 ended=1");
}

TEST_F(StartUp, EachStartCountsOneLaunchUpToTheCap) {
  // Each pass loads the history, counts 1, 2, then 3, and writes the history back so that the next
  // start reads it.
  for (int64_t launch = 1; launch <= 3; ++launch) {
    kit::test::UseRecordingBackend();
    Preview preview;
    EXPECT_EQ(LaunchCount(), launch);
    WritePlayHistory(*GameContext::Instance().playHistory);
  }
  PlayHistoryData stored;
  // Stored at the cap, the count stays at the cap after one more start instead of going one past
  // it.
  stored.Set(kLaunchCountKey, PlayHistoryData::kCountCap);
  WritePlayHistory(stored);
  kit::test::UseRecordingBackend();
  Preview preview;
  EXPECT_EQ(LaunchCount(), PlayHistoryData::kCountCap);
}

// A property file that lacks a record, or a value of the wrong type read
// later in play: the parser's text on standard error and in "Log.txt", a
// non-zero exit, and no record file written on the way out.
TEST_F(StartUp, PropertyErrorsStopTheProgramWithTheParserText) {
  // The third argument of EXPECT_EXIT is a regex, so the parentheses are escaped.
  const std::string objectError =
      R"re(type mismatch! call is<type>\(\) before get<type>\(\)" && is<object>\(\))re";
  const std::string numberError =
      R"re(type mismatch! call is<type>\(\) before get<type>\(\)" && is<double>\(\))re";
  const auto run = [this](bool breakFile) {
    // This runs in the child, so the log file is enabled there and Log.txt is written before the
    // child exits.
    kit::test::SetLogFileEnabled(true);
    if (breakFile) tree_.Write("data/property/enemy_data.json", R"({"Carrot": {}, "Radish": {}})");
    // Nothing catches the error: the program ends where it is raised.
    [] () noexcept {
      Preview preview;
      // In the first run the start-up succeeds, and this unknown key fails with the number
      // mismatch.
      GameContext::Instance().playerProperty->GetNumber("NoSuchKey");
    }();
  };
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(kFatalErrorExitCode), numberError);
  // The parent reads Log.txt only after the child has exited, and looks for the message with its
  // line end.
  EXPECT_NE(tree_.Read("Log.txt").find("&& is<double>()\n"), std::string::npos);
  // The child broke the enemy file: now the start-up itself stops.
  EXPECT_EXIT(run(true), ::testing::ExitedWithCode(kFatalErrorExitCode), objectError);
  EXPECT_NE(tree_.Read("Log.txt").find("&& is<object>()\n"), std::string::npos);
  // Neither failing run writes the play history, even though a normal start-up counts a launch.
  EXPECT_FALSE(tree_.Exists("save/history.dat"));
}

}  // namespace
