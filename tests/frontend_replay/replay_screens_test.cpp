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

// Each test runs on the recording back end with four fonts, a current score for the hero screen's
// level, and a graphic store holding the ranking arrow; TearDown clears the fonts and the store
// and ends the platform.
class ReplayScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    GameContext& c = GameContext::Instance();
    c.fonts.clear();
    // The order fixes the indexes used in Expected: font 1 is size 64, font 2 is size 28 and font
    // 3 is size 16.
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

  // Copies at most 9 bytes of the name and then sets byte 8 to zero, so "ABCDEFGHI" reads as
  // "ABCDEFGH". The date and time are fixed so the drawn date text is known in advance.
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

  // Lists indexed by ScoreTableIndex(mode, level). The screens get a pointer to them, so they must
  // outlive each Draw.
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
  // A score of 3725 is written as 1:02:08.
  EXPECT_TRUE(Drew("1:02:08"));
  EXPECT_TRUE(Drew("2026/12/01 09:08:07"));
  EXPECT_FALSE(Drew("データなし"));
}

// Where each screen writes what, in which font and colours, in drawing
// order. Centred texts are given by their centre line (the test back end
// measures 10 pixels a byte).
struct PlacedText {
  const char* text;
  double x;  // the centre line, or the left edge when not centred
  int y;
  bool centred;
  int font;
  // By default text is white with no edge; the hero screen's last line in the test is black on a
  // white edge.
  uint32_t colour = 0xFFFFFF;
  uint32_t edge = 0;
};

// Builds the expected call strings. A centred text's left edge is its centre minus 5 pixels per
// byte, truncated to an int: "ABC" at 95 starts at 80. For a text of four Japanese characters at
// 165, the 12 UTF-8 bytes give a start of 105.
std::vector<std::string> Expected(const std::vector<PlacedText>& texts) {
  std::vector<std::string> out;
  for (const PlacedText& t : texts) {
    const double left = t.centred ? t.x - 10.0 * std::strlen(t.text) / 2 : t.x;
    out.push_back("DrawTextWithFont(" + std::to_string(static_cast<int>(left)) + ", " +
                  std::to_string(t.y) + ", \"" + t.text + "\", " + std::to_string(t.colour) + ", " +
                  std::to_string(GameContext::Instance().fonts[t.font]->GetHandle()) + ", " +
                  std::to_string(t.edge) + ", 0)");
  }
  return out;
}

std::vector<std::string> DrawnTextCalls() {
  std::vector<std::string> out;
  for (const kit::Call& call : kit::test::RecordedCalls().Named("DrawTextWithFont")) {
    out.push_back(call.ToString());
  }
  return out;
}

TEST_F(ReplayScreensTest, TextsStandWhereTheScreensPutThem) {
  lists_[ScoreTableIndex(Formula, 1)].push_back(Entry("ABC", 3725, Formula, 1));
  ReplaySelectFrameObject watch;
  watch.SetReplayLists(&lists_);
  watch.modeColumn = Formula;
  watch.levelColumn = 1;
  watch.entryCount = 1;
  watch.listFocus = 1;
  kit::test::RecordedCalls().Clear();
  watch.Draw();
  EXPECT_EQ(DrawnTextCalls(), Expected({{"リプレイ", 165, 20, true, 1},
                                        {"ハード", 463, 58, true, 2},
                                        {"フォーミュラ", 463, 24, true, 2},
                                        {"ABC", 95, 135, true, 2},
                                        {"1:02:08", 231, 135, true, 2},
                                        {"2026/12/01 09:08:07", 466, 135, true, 2}}));

  // The hero screen lists only entries of the current level, so the level is set to match the
  // entry.
  GameContext::Instance().current->level = 1;
  lists_[ScoreTableIndex(DeathLabel, 1)].push_back(Entry("HERO", 3725, DeathLabel, 1));
  ReplaySelectAnotherFrameObject hero;
  hero.SetReplayLists(&lists_);
  hero.entryCount = 1;
  hero.listFocus = 1;
  kit::test::RecordedCalls().Clear();
  hero.Draw();
  EXPECT_EQ(DrawnTextCalls(),
            Expected({{"英霊召喚の間", 320, 15, true, 2},
                      {"・召喚者は生前の伝説を再現して行動する英霊を使役する", 45, 55, false, 3},
                      {"・英霊を現代の兵器で傷付けることは不可能", 45, 75, false, 3},
                      {"・英霊は伝承で語り継がれる刻限に至ると宝具を放ち座に帰還する", 45, 95, false, 3},
                      {"英霊", 95, 125, true, 2},
                      {"刻限", 231, 125, true, 2},
                      {"冒険譚", 388, 125, true, 2},
                      {"幕", 547, 125, true, 2},
                      {"HERO", 95, 190, true, 2},
                      {"1:02:08", 231, 190, true, 2},
                      {"勇者誕生", 388, 190, true, 2},
                      {"本幕", 547, 190, true, 2},
                      {"英霊没日時　2026/12/01 09:08:07", 320, 438, true, 2, 0, 0xFFFFFF}}));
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
  // Seven entries with scores 0 to 360 in steps of 60.
  for (int i = 0; i < 7; ++i) lists_[0].push_back(Entry("R", 60 * i, 0, 0));
  ReplaySelectFrameObject frame;
  frame.SetReplayLists(&lists_);
  frame.entryCount = 7;
  frame.listFocus = 1;
  // At scrollTop 0 the seventh entry lies below the six rows, so one down arrow is drawn; at
  // scrollTop 1 none is.
  for (const auto& [scrollTop, arrows] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}) {
    frame.scrollTop = scrollTop;
    kit::test::RecordedCalls().Clear();
    frame.Draw();
    EXPECT_EQ(DownArrows(), arrows) << scrollTop;
  }
}

// Only level 2 is current, so the DeathLabel entry of level 1 is left out. The two candidates are
// ordered DeathLabel before Fate.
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
