// The play-history scene: its rows, the play time, the distance, headings
// without numbers, the page turns and the way back to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end_fixture.h"
#include "game/frontend/play_history.h"
#include "game/frontend/title.h"
#include "kit/kit.h"

namespace frontend_test {
namespace {

using PlayHistoryScene = FrontEnd;

// The text DrawPlayTime draws for a frame count.
struct PlayTimeCase {
  int64_t frames;
  const char* text;
};

TEST_F(PlayHistoryScene, PlayTimeTable) {
  const PlayTimeCase cases[] = {
      {0, "0日00時間00分00秒00"},
      {59, "0日00時間00分00秒98"},
      {3, "0日00時間00分00秒05"},
      {5403690, "1日01時間01分01秒50"},  // 1 day 1 h 1 min 1 s and 30 frames
      {5184000, "1日00時間00分00秒00"},
      {2147483648, "414日06時間03分14秒13"},  // past 2^31 frames
      {100000000000000000, "19290123456日18時間57分46秒66"},  // the cap
  };
  PlayHistoryFrameObject frame(*Context().playHistory);
  for (const PlayTimeCase& c : cases) {
    ClearCalls();
    frame.DrawPlayTime(170, c.frames);
    const std::vector<std::string> texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], c.text) << c.frames;
  }
  // Right-aligned at x 575 (the test back end measures 10 pixels a byte).
  const std::string text = "1日01時間01分01秒50";
  ClearCalls();
  frame.DrawPlayTime(170, 5403690);
  EXPECT_EQ(Calls("DrawTextWithFont")[0],
            "DrawTextWithFont(" + std::to_string(575 - 10 * static_cast<int>(text.size())) +
                ", 170, \"" + text + "\", 16777215, " +
                std::to_string(Context().fonts[2]->GetHandle()) + ", 0, 0)");
}

// Rows read every key (adding a missing one with 0); the numbers shown.
TEST_F(PlayHistoryScene, RowsOfTheFourPages) {
  PlayHistoryData& history = *Context().playHistory;
  history.Set("ゲーム起動回数", 1);
  history.Set("総プレイ時間", 5403690);
  history.Set("総移動距離", 12345);
  history.Set("総攻撃回数", 999999999);
  history.Set("モードプレイ回数", -1);
  history.Set("野菜撃破回数", -2);
  history.Set("オリジナル", 7);
  Start(std::make_unique<PlayHistory>());
  PlayHistory* const scene = Running<PlayHistory>();
  EXPECT_EQ(history.ByCp932Key().size(), 27u);  // every row's key, no other

  struct Page {
    std::vector<std::string> texts;  // labels, numbers and units as drawn
  } pages[] = {
      {{"ゲーム起動回数", "1", "回", "総プレイ時間", "1日01時間01分01秒50", "", "総移動距離",
        "123", "m", "総攻撃回数", "999999999", "回", "総自滅回数", "0", "回"}},
      {{"モードプレイ回数", "", "　オリジナル", "7", "回", "　デスレーベル", "0", "回",
        "　フォーミュラ", "0", "回", "　フェイト", "0", "回", "　エアフロウ", "0", "回"}},
      {{"野菜撃破回数", "", "　ニンジン", "0", "回", "　ダイコン", "0", "回", "　キャベツ", "0",
        "回", "　トマト", "0", "回", "　ナス", "0", "回", "　ワサビ", "0", "回", "　YASAI", "0",
        "回"}},
      // A heading that was never lowered shows 0, like any count.
      {{"野菜被弾回数", "0", "", "　ニンジン", "0", "回", "　ダイコン", "0", "回", "　キャベツ",
        "0", "回", "　トマト", "0", "回", "　ナス", "0", "回", "　ワサビ", "0", "回", "　YASAI",
        "0", "回"}},
  };
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    ClearCalls();
    ASSERT_TRUE(Frame());
    ASSERT_EQ(scene->Page(), page);
    std::vector<std::string> texts = DrawnTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "プレイ履歴");
    texts.erase(texts.begin());
    EXPECT_EQ(texts, pages[page].texts);
    PressAt(0, kit::kPadDown);
    ASSERT_TRUE(Frame());
  }
  // The rows keep the counts of the moment the scene was made.
  history.Set("オリジナル", 8);
  EXPECT_EQ(scene->Frame()->rows[1][1].value, 7);
}

// The heading centred on x 165; each row 35 pixels below the last: the
// label at x 30, the number ending at x 520, the unit at x 550 (the test back
// end measures 10 pixels a byte).
TEST_F(PlayHistoryScene, RowsStandAtTheirPlaces) {
  Context().playHistory->Set("ゲーム起動回数", 7);
  Context().playHistory->Set("総移動距離", 12345);
  Start(std::make_unique<PlayHistory>());
  ClearCalls();
  ASSERT_TRUE(Frame());
  std::vector<std::string> placed;
  for (const std::string& call : Calls("DrawTextWithFont")) {
    placed.push_back(call.substr(0, call.find(',', call.find(',') + 1)));
  }
  placed.resize(10);
  EXPECT_EQ(placed, (std::vector<std::string>{
                        "DrawTextWithFont(90, 20",    // "プレイ履歴"
                        "DrawTextWithFont(30, 135",   // "ゲーム起動回数"
                        "DrawTextWithFont(510, 135",  // "7"
                        "DrawTextWithFont(550, 135",  // "回"
                        "DrawTextWithFont(30, 170",   // "総プレイ時間"
                        "DrawTextWithFont(335, 170",  // the play time, ending at x 575
                        "DrawTextWithFont(550, 170",  // no unit
                        "DrawTextWithFont(30, 205",   // "総移動距離"
                        "DrawTextWithFont(490, 205",  // "123"
                        "DrawTextWithFont(550, 205",  // "m"
                    }));
}

// Up and down turn one page, without wrapping; a turn sounds, a refused
// turn is silent; a held key turns again every 12 frames.
TEST_F(PlayHistoryScene, PageTurns) {
  Start(std::make_unique<PlayHistory>());
  PlayHistory* const scene = Running<PlayHistory>();
  TakeEffects();
  struct Step {
    int key;
    int page;
    bool sound;
  } steps[] = {{kit::kPadUp, 0, false},  {kit::kPadDown, 1, true}, {kit::kPadDown, 2, true},
               {kit::kPadDown, 3, true}, {kit::kPadDown, 3, false}, {kit::kPadUp, 2, true},
               {kit::kPadLeft, 2, false}};
  for (const Step& step : steps) {
    ASSERT_FALSE(Keys({step.key}));
    EXPECT_EQ(scene->Page(), step.page);
    EXPECT_EQ(scene->Frame()->page, step.page);
    EXPECT_EQ(TakeEffects().size(), step.sound ? 1u : 0u);
  }

  std::vector<int> pages;
  HoldFrom(0, kit::kPadUp);
  for (int frame = 0; frame < 14; ++frame) {
    ASSERT_TRUE(Frame());
    pages.push_back(scene->Page());
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

// Page arrows: up on pages 1 to 3, down on pages 0 to 2.
TEST_F(PlayHistoryScene, ArrowsShowWhereThePagesGo) {
  Start(std::make_unique<PlayHistory>());
  const auto arrows = [this] {
    std::vector<std::string> out;
    for (const std::string& call : Calls("DrawImageRotated")) {
      if (call.rfind("DrawImageRotated(320, 1", 0) == 0 || call.rfind("DrawImageRotated(320, 4", 0) == 0) {
        out.push_back(call.substr(0, call.find(',', call.find(',') + 1)));
      }
    }
    return out;
  };
  ClearCalls();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(arrows(), std::vector<std::string>{"DrawImageRotated(320, 424"});
  PressAt(0, kit::kPadDown);
  ClearCalls();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(arrows(), (std::vector<std::string>{"DrawImageRotated(320, 127",
                                                "DrawImageRotated(320, 424"}));
}

// Z or X goes back to the title's main menu, silently; the music plays on.
TEST_F(PlayHistoryScene, ZOrXReturnsToTheMainMenu) {
  for (int key : {kit::kPadZ, kit::kPadX, kit::kPadZ | kit::kPadX}) {
    Context().titleEntered = 1;
    Context().mainCursor = 2;
    Start(std::make_unique<PlayHistory>());
    TakeEffects();
    ClearCalls();
    ASSERT_TRUE(Keys({key}));
    const Title* title = Running<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->State(), kTitleMainMenu);
    EXPECT_EQ(title->Cursor(), 2);
    EXPECT_FALSE(Context().isReplay);  // the title took it
    EXPECT_TRUE(TakeEffects().empty());
    EXPECT_TRUE(Calls("StopSoundHandle").empty());
  }
}

}  // namespace
}  // namespace frontend_test
