// The title's menus: every state's keys and what they decide, the cursor
// memory in the context, the auto-repeat, and the start animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "front_end_fixture.h"
#include "framework/normal_input.h"
#include "game/frontend/menu_repeat.h"
#include "game/frontend/parting.h"
#include "game/frontend/play_history.h"
#include "game/frontend/replay_select.h"
#include "game/frontend/title.h"
#include "game/play/run/zorvel_scene.h"
#include "framework/font_control.h"
#include "framework/sound_control.h"
#include "kit/call_log.h"
#include "kit/log.h"
#include "kit/kit.h"

namespace frontend_test {
namespace {

// Short names for the pad bits used in the key lists. They are bit flags, so several buttons held
// in one frame are written with |, as in Z | X or Up | Down.
constexpr int Z = kit::kPadZ;
constexpr int X = kit::kPadX;
constexpr int Up = kit::kPadUp;
constexpr int Down = kit::kPadDown;
constexpr int C = kit::kPadC;  // a button the title ignores

// Which scene took over from the title; None means the title is still the running scene after the
// keys.
enum class Next { None, ReplaySelect, PlayHistory, Parting };

// Gives each outcome a readable name, so that a failed comparison prints "replay selection" rather
// than an enum number.
const char* NameOf(Next next) {
  switch (next) {
    case Next::None: return "none";
    case Next::ReplaySelect: return "replay selection";
    case Next::PlayHistory: return "play history";
    case Next::Parting: return "exit";
  }
  // Reached only for a value outside the four enumerators, since the switch returns for each of
  // them.
  return "?";
}

// The title's memory as it is kept in the context: whether the title was entered, the replay flag
// and the three menu cursors. It is copied into the context before the title is made and compared
// with the context afterwards.
struct Memory {
  int titleEntered, isReplay, main, mode, level;
};

// One row of the menu table: the context before, the keys handed to Keys in order, and every value
// expected once they have been handled.
struct MenuCase {
  const char* what;
  Memory before;  // the context the title is made with
  std::vector<int> keys;
  // Expected afterwards.
  int state;  // -1 after a hand-over
  // Expected Cursor() and also the frame object's shownCursor; checked only while the title still
  // runs.
  int cursor;
  // Sound-effect files played by the keys, in order; effects from the title's start are drained
  // beforehand and not counted.
  std::vector<std::string> effects;
  Next next;
  Memory after;  // titleEntered, isReplay (unused), main, mode, level
  // Expected context.current->mode, context.current->level and listFocus. The test first sets them
  // to 4, 2 and 7, so any other value shows that the title wrote it; for example, the "main:
  // replays" row expects 0, 2, 0.
  int currentMode, currentLevel, listFocus;
};

// States: 0 is the press screen, 1 the main menu, 2 the mode menu, 3 the level menu and 4 the
// start animation. Worked row: with the main cursor at 3, three Ups move it 3→2→1→0, and Z opens
// the mode menu at its remembered cursor 4 while mainCursor becomes 0. Up from mode 0 wrapping to
// 5 shows the mode menu's six items, and Down from level 3 wrapping to 0 shows the level menu's
// four.
const MenuCase kMenuCases[] = {
    // The press screen.
    {"Z on the press screen", {0, 0, 0, 0, 0}, {Z}, 1, 0, {"se_select.wav"}, Next::None,
     {1, 0, 0, 0, 0}, 4, 2, 7},
    {"directions and X on the press screen", {0, 0, 0, 0, 0}, {Down, Up, X}, 0, 0, {}, Next::None,
     {0, 0, 0, 0, 0}, 4, 2, 7},
    // The main menu (the title after the play history).
    {"main: down moves", {1, 1, 0, 0, 0}, {Down}, 1, 1, {"se_over1.wav"}, Next::None,
     {1, 0, 0, 0, 0}, 4, 2, 7},
    {"main: up wraps to the last item", {1, 1, 0, 0, 0}, {Up}, 1, 3, {"se_over1.wav"},
     Next::None, {1, 0, 0, 0, 0}, 4, 2, 7},
    {"main: down wraps to the first item", {1, 1, 3, 0, 0}, {Down}, 1, 0, {"se_over1.wav"},
     Next::None, {1, 0, 3, 0, 0}, 4, 2, 7},
    {"main: X does nothing", {1, 1, 2, 0, 0}, {X}, 1, 2, {}, Next::None, {1, 0, 2, 0, 0}, 4, 2, 7},
    {"main: start opens the mode menu on its memory", {1, 1, 3, 4, 0}, {Up, Up, Up, Z}, 2, 4,
     {"se_over1.wav", "se_over1.wav", "se_over1.wav", "se_select.wav"}, Next::None,
     {1, 0, 0, 4, 0}, 4, 2, 7},
    {"main: replays", {1, 1, 1, 0, 0}, {Z}, -1, 0, {"se_select.wav"}, Next::ReplaySelect,
     {1, 0, 1, 0, 0}, 0, 2, 0},
    {"main: play history", {1, 1, 2, 0, 0}, {Z}, -1, 0, {"se_select.wav"}, Next::PlayHistory,
     {1, 0, 2, 0, 0}, 4, 2, 7},
    {"main: quit", {1, 1, 2, 0, 0}, {Down, Z}, -1, 0, {"se_over1.wav", "se_select.wav"},
     Next::Parting, {1, 0, 3, 0, 0}, 4, 2, 7},
    // The mode menu (the title after a run).
    {"mode: moving does not touch the memory", {1, 0, 0, 1, 0}, {Down, Down}, 2, 3,
     {"se_over1.wav", "se_over1.wav"}, Next::None, {1, 0, 0, 1, 0}, 4, 2, 7},
    {"mode: up wraps to back", {1, 0, 0, 0, 0}, {Up}, 2, 5, {"se_over1.wav"}, Next::None,
     {1, 0, 0, 0, 0}, 4, 2, 7},
    {"mode: back", {1, 0, 3, 0, 0}, {Up, Z}, 1, 3, {"se_over1.wav"}, Next::None, {1, 0, 3, 0, 0},
     4, 2, 7},
    {"mode: X", {1, 0, 2, 4, 0}, {X}, 1, 2, {}, Next::None, {1, 0, 2, 4, 0}, 4, 2, 7},
    {"mode: a mode opens the level menu on its memory", {1, 0, 0, 2, 1}, {Z}, 3, 1,
     {"se_select.wav"}, Next::None, {1, 0, 0, 2, 1}, 4, 2, 7},
    {"mode: Z and X in one frame is Z", {1, 0, 0, 1, 2}, {Z | X}, 3, 2, {"se_select.wav"},
     Next::None, {1, 0, 0, 1, 2}, 4, 2, 7},
    // The level menu.
    {"level: back", {1, 0, 0, 1, 3}, {Z, Z}, 2, 1, {"se_select.wav"}, Next::None,
     {1, 0, 0, 1, 3}, 4, 2, 7},
    {"level: X", {1, 0, 0, 2, 1}, {Z, X}, 2, 2, {"se_select.wav"}, Next::None, {1, 0, 0, 2, 1}, 4,
     2, 7},
    {"level: down wraps to the first item", {1, 0, 0, 0, 3}, {Z, Down}, 3, 0,
     {"se_select.wav", "se_over1.wav"}, Next::None, {1, 0, 0, 0, 3}, 4, 2, 7},
    {"level: a level starts the animation silently", {1, 0, 0, 4, 0}, {Z, Down, Z}, 4, 1,
     {"se_select.wav", "se_over1.wav"}, Next::None, {1, 0, 0, 4, 1}, 4, 1, 7},
    {"level: Fate goes to the replay selection at once", {1, 0, 0, 3, 2}, {Z, Z}, -1, 0,
     {"se_select.wav"}, Next::ReplaySelect, {1, 0, 0, 3, 2}, 3, 2, 1},
    // The start animation.
    {"starting: keys do nothing", {1, 0, 0, 1, 0}, {Z, Z, X, Up}, 4, 0,
     {"se_select.wav", "se_landing.wav"}, Next::None, {1, 0, 0, 1, 0}, 1, 0, 7},
};

class TitleMenus : public FrontEnd, public ::testing::WithParamInterface<MenuCase> {};

// Each row builds its own context, starts a title on it, drains the start's effects, plays the
// keys and then works out which scene, if any, took over.
TEST_P(TitleMenus, KeysAndDecisions) {
  const MenuCase& c = GetParam();
  GameContext& context = Context();
  context.titleEntered = c.before.titleEntered;
  context.isReplay = c.before.isReplay != 0;
  context.mainCursor = c.before.main;
  context.modeCursor = c.before.mode;
  context.levelCursor = c.before.level;
  // Sentinel values that the title overwrites only when it decides a mode, a level or the list
  // focus.
  context.current->mode = 4;
  context.current->level = 2;
  context.replaySceneParameter->listFocus = 7;
  for (int i = 0; i < kScoreTableSize; ++i) context.scoreTable[i]->score = 100 + i;
  Start(std::make_unique<Title>());
  Title* const title = Running<Title>();
  TakeEffects();

  // Keys returns true when the keys led the title to hand over to another scene.
  const bool handedOver = Keys(c.keys);
  std::vector<std::string> effects = TakeEffects();

  Next next = Next::None;
  // Running<T>() is non-null only for the scene that now runs, so at most one of these three
  // assignments applies.
  if (handedOver) {
    if (Running<ReplaySelect>()) next = Next::ReplaySelect;
    if (Running<PlayHistory>()) next = Next::PlayHistory;
    if (Running<Parting>()) next = Next::Parting;
  }
  // Compared as names so that a mismatch prints both outcomes readably.
  EXPECT_EQ(std::string(NameOf(next)), NameOf(c.next));
  EXPECT_EQ(effects, c.effects);
  // State, Cursor and the frame are read only while the title is still running; after a hand-over
  // it is no longer the running scene.
  if (!handedOver) {
    EXPECT_EQ(title->State(), c.state);
    EXPECT_EQ(title->Cursor(), c.cursor);
    EXPECT_EQ(title->Frame()->shownCursor, c.cursor);
  }
  EXPECT_EQ(context.titleEntered, c.after.titleEntered);
  EXPECT_EQ(context.mainCursor, c.after.main);
  EXPECT_EQ(context.modeCursor, c.after.mode);
  EXPECT_EQ(context.levelCursor, c.after.level);
  EXPECT_EQ(context.current->mode, c.currentMode);
  EXPECT_EQ(context.current->level, c.currentLevel);
  EXPECT_EQ(context.replaySceneParameter->listFocus, c.listFocus);
  // No play is counted by a menu; the Fate count belongs to the hero choice.
  for (const char* key : {"オリジナル", "フェイト", "エアフロウ"}) {
    EXPECT_EQ(context.playHistory->Count(key), 0) << key;
  }
}

// Tests are named case0, case1 and so on by index, because the descriptions contain spaces and
// colons, which gtest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(Table, TitleMenus, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using TitleScene = FrontEnd;

// Constructing the title alone decides where it opens. If the title was never entered, it opens on
// the press screen with the player at x 320, whatever isReplay says. If it was entered and
// isReplay is set, it opens on the main menu at mainCursor 2; otherwise it opens on the mode menu
// at modeCursor 3, with the player at x 160. Every case expects construction to clear isReplay,
// heroReplay and both scores.
TEST_F(TitleScene, OpensWhereTheContextSaysAndClearsTheRunFlags) {
  struct Case {
    int titleEntered;
    bool isReplay;
    int state;
    int cursor;
  } cases[] = {{0, false, 0, 0}, {0, true, 0, 0}, {1, true, 1, 2}, {1, false, 2, 3}};
  // The flags and scores are set again in every case because the previous construction cleared
  // them.
  for (const Case& c : cases) {
    Context().titleEntered = c.titleEntered;
    Context().isReplay = c.isReplay;
    Context().heroReplay = true;
    Context().mainCursor = 2;
    Context().modeCursor = 3;
    Context().current->score = 55;
    Context().result->score = 66;
    // Built directly rather than through Start, so the checks see only what the constructor did.
    Title title;
    EXPECT_EQ(title.State(), c.state);
    EXPECT_EQ(title.Cursor(), c.cursor);
    EXPECT_EQ(title.ChosenMode(), 3);
    EXPECT_EQ(title.Frame()->playerPosition.x, c.state == 0 ? 320.0 : 160.0);
    EXPECT_FALSE(Context().isReplay);
    EXPECT_FALSE(Context().heroReplay);
    EXPECT_EQ(Context().current->score, 0);
    EXPECT_EQ(Context().result->score, 0);
  }
  // The title music handle is expected to be registered under its file name with loop point 3648
  // and volume 180.
  const int music = Context().sound->bgmHandles.at("bgm_title.ogg");
  EXPECT_EQ(backend_->LoopPointOf(music), 3648);
  EXPECT_EQ(backend_->VolumeOf(music), 180);
}

// Held directions act on the first held frame and on every 12th after; the
// count is shared by every button.
TEST_F(TitleScene, AutoRepeatActsOnHeldFrames1And13And25) {
  // Every case opens the mode menu at cursor 0 and runs frames 0 to 29, recording the frames in
  // which the cursor moved.
  struct Case {
    const char* what;
    int heldFirst;  // held from frame 0
    int direction;  // added at frame `from`
    int from;
    std::vector<int> movedAt;  // frames (from 0) in which the cursor moved
    // The final cursor when moving down. Up moves are mirrored on the six items, so three Ups from
    // 0 go 0→5→4→3, which is 6 - 3.
    int cursor;
  } cases[] = {
      {"down", 0, Down, 0, {0, 12, 24}, 3},
      {"up and down together move up", 0, Up | Down, 0, {0, 12, 24}, 3},
      {"down after C is held for 4 frames", C, C | Down, 4, {12, 24}, 2},
      {"down after C is held for 13 frames", C, C | Down, 13, {24}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Context().titleEntered = 1;
    Context().modeCursor = 0;
    Start(std::make_unique<Title>());  // the mode menu: 6 items
    Title* const title = Running<Title>();
    // The first button held from frame 0, the direction added at frame `from`, and everything
    // released at frame 30. With C held from 0 and Down added at 4, the shared count started at
    // frame 0, so Down first acts at frame 12, not 4, and the cursor ends at 2.
    HoldFrom(0, c.heldFirst);
    HoldFrom(c.from, c.direction);
    HoldFrom(30, 0);
    const bool up = (c.direction & Up) != 0;
    std::vector<int> movedAt;
    int cursor = title->Cursor();
    for (int frame = 0; frame < 30; ++frame) {
      ASSERT_TRUE(Frame());
      if (title->Cursor() != cursor) movedAt.push_back(frame);
      cursor = title->Cursor();
    }
    EXPECT_EQ(movedAt, c.movedAt);
    // With Up and Down held together the cursor moves up, so the expectation uses the mirrored
    // value.
    EXPECT_EQ(title->Cursor(), up ? 6 - c.cursor : c.cursor);
    // One se_over1.wav is expected for each move.
    EXPECT_EQ(TakeEffects(), std::vector<std::string>(c.movedAt.size(), "se_over1.wav"));
    // Runs the frame at which HoldFrom(30, 0) releases everything, before the next case starts a
    // new title.
    Frame();
  }
}

// A direction still held from the previous scene moves in the first frame;
// Z still held is no new press.
TEST_F(TitleScene, KeysHeldFromThePreviousSceneInTheFirstFrame) {
  // The mode menu opens at cursor 0. After one frame with Z and Down already held, the cursor is
  // at 1 and the state is still the mode menu, because the held Z is not a new press.
  Context().titleEntered = 1;
  HoldFrom(0, Z | Down);
  Start(std::make_unique<Title>());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Running<Title>()->State(), kTitleModeMenu);
  EXPECT_EQ(Running<Title>()->Cursor(), 1);
}

// One mode and level to start, the play-history key counted for that mode, and its count before
// and after the run starts.
struct StartCase {
  int mode;
  int level;
  const char* countKey;
  int64_t countBefore;
  int64_t countAfter;
};

class TitleStart : public FrontEnd, public ::testing::WithParamInterface<StartCase> {};

// 16 frames after the level is decided: a landing sound every 4th frame, the
// play counted, the music stopped and the run started in the 16th.
TEST_P(TitleStart, AnimationLandsFourTimesThenTheRunStarts) {
  const StartCase& c = GetParam();
  Context().titleEntered = 1;
  Context().modeCursor = c.mode;
  Context().levelCursor = c.level;
  // A known score at the chosen table entry; once the level is decided, best->score is expected to
  // equal it.
  Context().scoreTable[ScoreTableIndex(c.mode, c.level)]->score = 4321;
  Context().playHistory->Set(c.countKey, c.countBefore);
  Start(std::make_unique<Title>());
  Title* const title = Running<Title>();
  // The Z at frame 0 picks the mode and the Z at frame 2 picks the level. The frame between them
  // lets the second Z count as a new press, and the third Frame call sees the level decided.
  PressAt(0, Z);
  PressAt(2, Z);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());  // the level is decided
  ASSERT_EQ(title->State(), kTitleStarting);
  EXPECT_EQ(Context().best->score, 4321);
  EXPECT_EQ(Context().current->mode, c.mode);
  EXPECT_EQ(Context().current->level, c.level);
  // Drains the effects and calls from the menus, so only the animation's frames are counted.
  TakeEffects();
  ClearCalls();

  std::vector<int> landings;
  // For frames 1 to 15 the count must not change; the play is counted only in the 16th frame.
  for (int frame = 1; frame <= 15; ++frame) {
    ASSERT_TRUE(Frame()) << frame;
    if (TakeEffects() == std::vector<std::string>{"se_landing.wav"}) landings.push_back(frame);
    EXPECT_EQ(Context().playHistory->Count(c.countKey), c.countBefore);
  }
  // The menu is gone; the player runs off to the right.
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{});
  EXPECT_EQ(title->Frame()->runPhase, 2);
  // After 15 frames the player is past 160 + 14 × 33 = 622 pixels, that is, well to the right of
  // the menu place at 160.
  EXPECT_GT(title->Frame()->playerPosition.x, 160.0 + 14 * 33.0);
  EXPECT_TRUE(Calls("StopSoundHandle").empty());

  // Frame returns false here because the title hands over to the run in this frame.
  EXPECT_FALSE(Frame());  // the 16th frame
  if (TakeEffects() == std::vector<std::string>{"se_landing.wav"}) landings.push_back(16);
  // A landing sound every fourth frame: 4, 8, 12 and 16.
  EXPECT_EQ(landings, (std::vector<int>{4, 8, 12, 16}));
  EXPECT_NE(Running<ZorvelScene>(), nullptr);
  EXPECT_EQ(Context().playHistory->Count(c.countKey), c.countAfter);
  const int music = Context().sound->bgmHandles.at("bgm_title.ogg");
  // The title music is stopped exactly once, in the frame that starts the run.
  EXPECT_EQ(Calls("StopSoundHandle"),
            std::vector<std::string>{"StopSoundHandle(" + std::to_string(music) + ")"});
}

// The last two rows show the count capped at 999999999: 999999998 becomes 999999999, and 999999999
// stays 999999999.
INSTANTIATE_TEST_SUITE_P(Modes, TitleStart,
                         ::testing::Values(StartCase{0, 0, "オリジナル", 0, 1},
                                           StartCase{1, 2, "デスレーベル", 41, 42},
                                           StartCase{2, 1, "フォーミュラ", 999999998, 999999999},
                                           StartCase{4, 0, "エアフロウ", 999999999, 999999999}));

// The screen follows the state: the press prompt, the menu texts with the
// cursor's arrow, the player's run to the menu place.
TEST_F(TitleScene, PressScreenThenMainMenuWithThePlayerRunningLeft) {
  Start(std::make_unique<Title>());
  Title* const title = Running<Title>();
  // The first frame draws one image centred at (320, 285) and no text.
  ASSERT_TRUE(Frame());
  const auto images = Calls("DrawImageRotated");
  const auto pressed = std::count_if(images.begin(), images.end(), [](const std::string& call) {
    return call.find("DrawImageRotated(320, 285,") == 0;
  });
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{});

  // Z moves to the main menu; then the player runs left by 16 pixels a frame, from 320 to 160 in
  // ten frames (320 - 16 × 10), and stays at 160.
  PressAt(0, Z);
  ASSERT_TRUE(Frame());
  std::vector<double> xs;
  for (int frame = 0; frame < 12; ++frame) {
    // Calls are cleared each frame, so DrawnTexts sees only the last frame's texts.
    ClearCalls();
    ASSERT_TRUE(Frame());
    xs.push_back(title->Frame()->playerPosition.x);
  }
  EXPECT_EQ(xs, (std::vector<double>{304, 288, 272, 256, 240, 224, 208, 192, 176, 160, 160, 160}));
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"メニュー選択", "ゲーム開始", "リプレイ選択",
                                                    "プレイ履歴", "ゲーム終了"}));
  // The second text drawn is the first menu item, at (360, 275) in white (16777215 is 0xFFFFFF)
  // with font 2.
  EXPECT_EQ(Calls("DrawTextWithFont")[1],
            "DrawTextWithFont(360, 275, \"ゲーム開始\", 16777215, " +
                std::to_string(Context().fonts[2]->GetHandle()) + ", 0, 0)");
}

// The menu screen in drawing order: the background scrolled by 1.5 pixels a
// frame, the logo, the tiles scrolled by 1, the player, the half-transparent
// menu frame, the texts and the swinging arrow at the cursor (centres).
TEST_F(TitleScene, MenuScreenPlacesEveryPartInOrder) {
  Context().titleEntered = 1;
  Context().isReplay = true;
  Context().mainCursor = 2;
  Start(std::make_unique<Title>());
  // At t = 100 the background has scrolled 1.5 × 100 = 150 pixels, so its centre is at 320 - 150 =
  // 170, and its second copy is 640 further on, at 810.
  Running<Title>()->Frame()->frameCount = 99;  // t = 100 when drawn
  ClearCalls();
  ASSERT_TRUE(Frame());
  std::vector<std::string> drawn;
  // SetBlendMode calls are kept whole. Draw calls are cut before their second comma, which leaves
  // the name and the centre x and y, as in "DrawImageRotated(170, 240".
  for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
    const std::string text = call.ToString();
    if (call.name == "SetBlendMode") {
      drawn.push_back(text);
    } else if (call.name == "DrawImageRotated" || call.name == "DrawImageCellRotated" ||
               call.name == "DrawTextWithFont") {
      drawn.push_back(text.substr(0, text.find(',', text.find(',') + 1)));
    }
  }
  std::vector<std::string> expected = {"DrawImageRotated(170, 240", "DrawImageRotated(810, 240",
                                       "DrawImageRotated(320, 133"};
  // Ten tile columns 128 pixels apart in two rows at y 400 and 464. The first centre, -36, is 64 -
  // 100, consistent with scrolling 1 pixel a frame at t = 100.
  for (int c = 0; c < 10; ++c) {
    for (int y : {400, 464}) {
      expected.push_back("DrawImageRotated(" + std::to_string(-36 + 128 * c) + ", " +
                         std::to_string(y));
    }
  }
  // The player cell; the menu frame drawn between an alpha blend of 200 and a reset to normal; the
  // heading and four items at x 360; and the arrow at (329, 350), 15 below the third item's y of
  // 335, since mainCursor is 2.
  const std::vector<std::string> rest = {
      "DrawImageCellRotated(160, 346", "SetBlendMode(1, 200)",   "DrawImageRotated(468, 365",
      "SetBlendMode(0, 255)",       "DrawTextWithFont(360, 235", "DrawTextWithFont(360, 275",
      "DrawTextWithFont(360, 305",  "DrawTextWithFont(360, 335", "DrawTextWithFont(360, 365",
      "DrawImageRotated(329, 350"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(drawn, expected);
}

// The hero is chosen to the title's music: handing over to the replay
// selection neither stops it nor starts it again.
TEST_F(TitleScene, FateHandOverKeepsTheTitleMusicPlaying) {
  Context().titleEntered = 1;
  Context().modeCursor = Fate;
  Start(std::make_unique<Title>());
  // Z picks Fate and Z picks the remembered level, which hands over at once to the replay
  // selection.
  ASSERT_TRUE(Keys({Z, Z}));
  ASSERT_NE(Running<ReplaySelect>(), nullptr);
  ASSERT_TRUE(Frame());
  const int music = Context().sound->bgmHandles.at("bgm_title.ogg");
  EXPECT_TRUE(Calls("StopSoundHandle").empty());
  EXPECT_EQ(kit::IsSoundPlaying(music), 1);
  const std::string musicStart =
      "PlaySoundHandle(" + std::to_string(music) + ", " + std::to_string(kit::kPlayLoop) + ", 1)";
  const std::vector<std::string> plays = Calls("PlaySoundHandle");
  // The only start of the title music is the one from the title itself; the selection does not
  // start it again.
  EXPECT_EQ(std::count(plays.begin(), plays.end(), musicStart), 1);
}

TEST_F(TitleScene, MissingTitleMusicAndEffectsPlayNothingAndAreWarnedOnce) {
  // A new SoundControl with nothing loaded, so neither the music nor the effects can be found.
  Context().sound = std::make_shared<Vamt::SoundControl>();
  Context().titleEntered = 1;
  Start(std::make_unique<Title>());
  // Three Downs play se_over1.wav three times, yet its warning appears only once in the log.
  for (int i = 0; i < 3; ++i) Keys({Down});
  EXPECT_TRUE(Calls("PlaySoundHandle").empty());
  EXPECT_TRUE(Calls("SetSoundLoopPoint").empty());
  EXPECT_EQ(Context().sound->bgmHandles.count("bgm_title.ogg"), 0u);
  EXPECT_EQ(kit::test::LoggedLines(),
            (std::vector<std::string>{"Caution!! bgm_title.oggが見つかりません\n",
                                      "Caution!! se_over1.wavが見つかりません\n"}));
}

}  // namespace
}  // namespace frontend_test

namespace frontend_test {
namespace {

// The shared 16-bit hold count wraps after 32767 frames: from there it is
// negative, and no direction acts until it has counted up to 1 again.
TEST_F(TitleScene, RepeatFollowsTheWrappingHoldCount) {
  // Acting values are 1 and each 12 after it: 13, 25 and 32761, which is 1 + 12 × 2730. 12 and
  // 32767 fall between, and negative counts never act.
  struct Case {
    int16_t anyHold;
    bool acts;
  } cases[] = {{0, false},     {1, true},       {12, false}, {13, true},  {25, true},
               {32761, true},  {32767, false},  {-32768, false}, {-11, false}, {-1, false}};
  Vamt::NormalInput input(kit::kPadKeyboardAndPad1, 16, false);
  // Only Down is held, so Up never acts, whatever the count.
  input.state = Down;
  for (const Case& c : cases) {
    input.anyHold = c.anyHold;
    EXPECT_EQ(MenuRepeatActs(input, Down), c.acts) << c.anyHold;
    EXPECT_FALSE(MenuRepeatActs(input, Up)) << c.anyHold;
  }
}

}  // namespace
}  // namespace frontend_test
