/*
 * Tests FrameLoop against the recording backend, with scripted scenes that write their updates,
 * enter and leave hooks and destruction into the kit's call log beside the kit calls. Each test
 * checks one ordered list of names: how handing over a scene is ordered around the flip and
 * message pump, when a stored successor is used, replaced or left waiting, when F12 saves a
 * screenshot, and what a closed window releases and saves before the process exits.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"
#include "game/state/game_context.h"
#include "game/state/play_history_data.h"
#include "support/temp_dir.h"

namespace {

// A scene that writes its steps into the kit's call log, so that scene steps
// and kit calls come out in one order.
class ScriptedScene : public Vamt::VamtScene {
 public:
  using Step = std::function<bool(ScriptedScene&)>;
  ScriptedScene(std::string name, Step step) : name_(std::move(name)), step_(std::move(step)) {}
  // Destruction is traced as "~name", which shows when the loop frees a scene.
  ~ScriptedScene() override { kit::detail::Trace(("~" + name_).c_str(), {}); }

  bool Update() override {
    kit::detail::Trace((name_ + ".Update").c_str(), {});
    // The step's result is Update's: false asks the loop to leave this scene.
    return step_(*this);
  }
  void OnEnter() override { kit::detail::Trace((name_ + ".OnEnter").c_str(), {}); }
  void OnLeave() override { kit::detail::Trace((name_ + ".OnLeave").c_str(), {}); }
  void Hand(std::unique_ptr<Vamt::VamtScene> next) { SetNext(std::move(next)); }

 private:
  std::string name_;
  Step step_;
};

std::unique_ptr<ScriptedScene> Scene(std::string name, ScriptedScene::Step step) {
  return std::make_unique<ScriptedScene>(std::move(name), std::move(step));
}

bool Stay(ScriptedScene&) { return true; }

// The call names recorded, less the ones a test does not look at.
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const kit::Call& c : kit::test::RecordedCalls().Calls()) {
    // Key polls are dropped so the expected lists hold only scene steps and the other calls.
    if (c.name != "IsKeyDown") out.push_back(c.name);
  }
  return out;
}

TEST(FrameLoop, HandOverRunsInOrder) {
  kit::test::UseRecordingBackend();
  FrameLoop loop(Scene("A", [](ScriptedScene& a) {
    a.Hand(Scene("B", Stay));
    return false;
  }));
  ASSERT_TRUE(loop.Frame());
  ASSERT_TRUE(loop.Frame());
  // A leaves, B enters and A is destroyed all before the first flip; B's first Update comes in the
  // next frame.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.Update", "A.OnLeave", "B.OnEnter", "~A",
                                               "FlipScreen", "PumpMessages", "B.Update",
                                               "FlipScreen", "PumpMessages"}));
}

TEST(FrameLoop, LeavingWithoutSuccessorEndsWithoutFlip) {
  kit::test::UseRecordingBackend();
  FrameLoop loop(Scene("A", [](ScriptedScene&) { return false; }));
  EXPECT_EQ(loop.Run(), 0);
  // With no successor the loop stops after A leaves and is destroyed, without flipping or pumping,
  // and Run returns 0.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.Update", "A.OnLeave", "~A"}));
}

TEST(FrameLoop, SecondStoredSuccessorReplacesTheFirst) {
  kit::test::UseRecordingBackend();
  FrameLoop loop(Scene("A", [](ScriptedScene& a) {
    a.Hand(Scene("B", Stay));
    a.Hand(Scene("C", Stay));
    return false;
  }));
  loop.Frame();
  loop.Frame();
  // Storing C destroys B at once, inside A's Update.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.Update", "~B", "A.OnLeave", "C.OnEnter", "~A",
                                               "FlipScreen", "PumpMessages", "C.Update",
                                               "FlipScreen", "PumpMessages"}));
}

TEST(FrameLoop, StoredSuccessorOfAStayingSceneWaits) {
  kit::test::UseRecordingBackend();
  int frames = 0;
  {
    FrameLoop loop(Scene("A", [&frames](ScriptedScene& a) {
      if (frames++ == 0) a.Hand(Scene("B", Stay));
      return true;
    }));
    loop.Frame();
    loop.Frame();
  }
  // A never leaves, so B never enters; it is destroyed only after A, with the loop.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.Update", "FlipScreen", "PumpMessages",
                                               "A.Update", "FlipScreen", "PumpMessages", "~A",
                                               "~B"}));
}

TEST(FrameLoop, F12SavesAScreenshotOnlyInAStayingFrame) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  backend.SetDateTime({2026, 3, 4, 5, 6, 7});
  backend.SetKeyAt(0, kit::kKeyF12);  // first frame: the scene stays
  backend.SetKeyAt(1, kit::kKeyF12);  // second frame: the scene leaves
  int frames = 0;
  FrameLoop loop(Scene("A", [&frames](ScriptedScene& a) {
    if (frames++ == 0) return true;
    a.Hand(Scene("B", Stay));
    return false;
  }));
  loop.Frame();
  loop.Frame();
  const auto shots = kit::test::RecordedCalls().Named("SaveScreenToPng");
  // F12 is down in both frames, but only the staying first frame saves.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ToString(), "SaveScreenToPng(0, 0, 640, 480, \"ss/20260304050607.png\", -1)");
}

TEST(FrameLoopDeathTest, ClosedWindowReleasesEverythingAndExitsZero) {
  // This style runs the test binary again for the child, so its call log holds only this test's
  // calls.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
        backend.CloseAt(1);
        std::atexit([] {
          // Runs when the loop exits the process, printing every name logged, the releases
          // included; exit code 0 shows that std::exit(3) was never reached.
          for (const std::string& name : Names()) std::fprintf(stderr, "%s\n", name.c_str());
        });
        FrameLoop loop(Scene("A", Stay));
        loop.Run();
        std::exit(3);  // never reached
      },
      testing::ExitedWithCode(0),
      "A.Update\nFlipScreen\nPumpMessages\nDeleteAllImages\nDeleteAllSounds\nDeleteAllFonts\n"
      "EndPlatform\n$");
}

TEST(FrameLoopDeathTest, ForcedEndKeepsThePlayHistory) {
  // Forked without re-running the program, so that the child writes into
  // this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  test_support::ScopedTempDir folder(/*enter=*/true);
  // No "save" folder, as in a fresh clone: the history's writer makes it.
  EXPECT_EXIT(
      {
        kit::test::UseRecordingBackend().CloseAt(1);
        GameContext::Instance().playHistory = std::make_shared<PlayHistoryData>();
        FrameLoop loop(Scene("A", Stay));
        loop.Run();
      },
      testing::ExitedWithCode(0), "");
  // Checked in the parent after the child exited: the forced end wrote the history and made the
  // save folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "save" / "history.dat"));
}

}  // namespace
