// The two screens of the replay selection: what they write and where their
// arrows stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/draw_control.h"
#include "framework/font_control.h"
#include "framework/graphic.h"
#include "game/frontend/replay_select_another_frame_object.h"
#include "game/frontend/replay_select_frame_object.h"
#include "game/state/game_context.h"
#include "kit/call_log.h"
#include "kit/recording_backend.h"

namespace {

class ReplayScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    GameContext& c = GameContext::Instance();
    c.fonts.clear();
    for (int size : {20, 64, 28, 16}) {
      c.fonts.push_back(std::make_shared<Vamt::FontControl>(
          kit::CreateFontToHandle("", size, -1, kit::kFontTypeAntialiasedEdge, -1, -1, 0)));
    }
    c.current = std::make_shared<ScoreData>(0);
    auto store = std::make_shared<Vamt::Graphic>();
    store->LoadGraph("ranking_arrow.png", "data/graph/ranking_arrow.png");
    Vamt::DrawControlRegistry::Instance().SetStore(store);
  }
  void TearDown() override {
    GameContext::Instance().fonts.clear();
    Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
    kit::EndPlatform();
  }

  static ReplayListEntry Entry(const char* name, int32_t score, int32_t mode, int32_t level) {
    ReplayListEntry entry;
    std::memcpy(entry.record.name, name, std::min<size_t>(std::strlen(name), 9));
    entry.record.name[8] = 0;
    entry.record.score = score;
    entry.record.mode = mode;
    entry.record.level = level;
    entry.dateTime = {2026, 12, 1, 9, 8, 7};
    return entry;
  }

  // The texts drawn by the last Draw.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const kit::Call& call : kit::test::RecordedCalls().Named("DrawTextWithFont")) {
      for (const kit::CallArg& arg : call.args) {
        if (const auto* text = std::get_if<std::string>(&arg)) texts.push_back(*text);
      }
    }
    return texts;
  }
  static bool Drew(const std::string& text) {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // How many arrows pointing down were drawn.
  static int DownArrows() {
    int count = 0;
    for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
      if (call.name.rfind("DrawImage", 0) != 0) continue;
      for (const kit::CallArg& arg : call.args) {
        if (const auto* angle = std::get_if<double>(&arg); angle && *angle > 1.5 && *angle < 1.6) {
          ++count;
        }
      }
    }
    return count;
  }

  ReplayLists lists_;
};

TEST_F(ReplayScreensTest, WatchScreenRowsTimesAndDates) {
  lists_[0].push_back(Entry("ABCDEFGHI", 3725, 0, 0));
  ReplaySelectFrameObject frame;
  frame.SetReplayLists(&lists_);
  frame.entryCount = 1;
  frame.listFocus = 1;
  kit::test::RecordedCalls().Clear();
  frame.Draw();
  EXPECT_TRUE(Drew("ABCDEFGH"));  // up to the first zero byte of the field
  EXPECT_TRUE(Drew("1:02:08"));
  EXPECT_TRUE(Drew("2026/12/01 09:08:07"));
  EXPECT_FALSE(Drew("データなし"));
}

TEST_F(ReplayScreensTest, EmptyListsSayTheyAreEmpty) {
  ReplaySelectFrameObject watch;
  watch.SetReplayLists(&lists_);
  kit::test::RecordedCalls().Clear();
  watch.Draw();
  EXPECT_TRUE(Drew("データなし"));

  ReplaySelectAnotherFrameObject hero;
  hero.SetReplayLists(&lists_);
  kit::test::RecordedCalls().Clear();
  hero.Draw();
  EXPECT_TRUE(Drew("英霊不在"));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("英霊没日時"), std::string::npos);
}

// With 7 entries in 6 rows the down arrow shows until the window has moved.
TEST_F(ReplayScreensTest, DownArrowOnlyWhileEntriesLieBelow) {
  for (int i = 0; i < 7; ++i) lists_[0].push_back(Entry("R", 60 * i, 0, 0));
  ReplaySelectFrameObject frame;
  frame.SetReplayLists(&lists_);
  frame.entryCount = 7;
  frame.listFocus = 1;
  for (const auto& [scrollTop, arrows] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}) {
    frame.scrollTop = scrollTop;
    kit::test::RecordedCalls().Clear();
    frame.Draw();
    EXPECT_EQ(DownArrows(), arrows) << scrollTop;
  }
}

TEST_F(ReplayScreensTest, HeroChoiceListsDeathLabelThenFateOfTheLevel) {
  GameContext::Instance().current->level = 2;
  lists_[ScoreTableIndex(Fate, 2)].push_back(Entry("FATE", 800, Fate, 2));
  lists_[ScoreTableIndex(DeathLabel, 2)].push_back(Entry("DEATH", 700, DeathLabel, 2));
  lists_[ScoreTableIndex(DeathLabel, 1)].push_back(Entry("OTHER", 700, DeathLabel, 1));
  ReplaySelectAnotherFrameObject hero;
  hero.SetReplayLists(&lists_);
  ASSERT_EQ(hero.candidates.size(), 2u);
  EXPECT_STREQ(hero.candidates[0].record.name, "DEATH");
  hero.entryCount = 2;
  kit::test::RecordedCalls().Clear();
  hero.Draw();
  for (const char* text : {"勇者誕生", "英雄伝説", "終幕", "英霊没日時　2026/12/01 09:08:07"}) {
    EXPECT_TRUE(Drew(text)) << text;
  }
}

}  // namespace
