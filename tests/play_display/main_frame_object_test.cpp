/*
 * Checks the play display's top bar against a RunScreen that records each text and image draw as a
 * line. The display reads the run's counter, result and best from the GameContext score data; each
 * case sets these and the display's own fields, heroTimeLimit and replaySpeed, draws, and compares
 * the texts. Times are frames shown as minutes, seconds and hundredths at 60 frames a second. The
 * AirFlow fixture links a player manage through a mediator so a player's charges can be shown.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/general_obj_manage.h"
#include "framework/normal_input.h"
#include "framework/type_manage.h"
#include "game/play/display/main_frame_object.h"
#include "game/play/player/player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"
#include "game/state/player_property.h"
#include "kit/kit.h"
#include "support/run_screen.h"

namespace {

using Lines = std::vector<std::string>;

// Indexed by replay speed 1 to 3; speed -1 shows a label not in this list.
const std::vector<std::string> kSpeedLabels = {"x2.0倍", "x3.0倍", "x4.0倍"};

class MainFrameObjectTest : public ::testing::Test {
 protected:
  MainFrameObjectTest()
      : screen_({{"command_arrow.png", 40, 40}}),
        display_(std::make_shared<MainFrameObject>(5, 0, kSpeedLabels)) {}

  // This score is the run's frame counter, which Update advances and the shown times read.
  ScoreData& Current() { return *GameContext::Instance().current; }

  Lines DrawnTexts() {
    screen_.Clear();
    display_->Draw();
    return screen_.Drawn("text");
  }

  test_support::RunScreen screen_;
  std::shared_ptr<MainFrameObject> display_;
};

TEST_F(MainFrameObjectTest, TimesShowMinutesSecondsAndHundredths) {
  const struct {
    int64_t frames;
    const char* shown;
  } cases[] = {
      {0, "0:00:00"},       {1, "0:00:01"},       {2, "0:00:03"},        {3, "0:00:05"},
      {59, "0:00:98"},      {60, "0:01:00"},      {3599, "0:59:98"},     {3600, "1:00:00"},
      {215999, "59:59:98"}, {216000, "0:00:00"},  // minutes are shown modulo 60
  };
  for (const auto& c : cases) {
    screen_.Clear();
    // Hundredths are the frames within a second times 100 over 60, fraction dropped: 59 frames
    // gives 98.3, shown as 98; 2 gives 3.
    display_->DrawTime(7, 9, c.frames);
    EXPECT_EQ(screen_.Drawn(), (Lines{std::string("text 7 9 \"") + c.shown + "\""})) << c.frames;
  }
}

TEST_F(MainFrameObjectTest, CounterAdvancesOncePerUpdateUnlessFrozen) {
  EXPECT_TRUE(display_->Update());
  EXPECT_TRUE(display_->Update());
  EXPECT_EQ(Current().score, 2);
  // A nonzero frozen stops the counter, while the update still reports true.
  Current().frozen = 1;
  EXPECT_TRUE(display_->Update());
  EXPECT_EQ(Current().score, 2);
}

// The run's time, the record and, in Fate, the time left before the hero
// returns, which never shows below zero.
TEST_F(MainFrameObjectTest, TimeRecordAndHeroTimeLeft) {
  const struct {
    const char* name;
    int32_t mode;
    int32_t counter;
    int32_t result;
    int32_t best;
    int64_t heroLimit;
    Lines texts;
  } cases[] = {
      {"running", Original, 125, 0, 3600, 0,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:02:08\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"1:00:00\""}},
      {"game over shows the result", Original, 700, 600, 0, 0,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:10:00\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\""}},
      {"counter from 51200", DeathLabel, 51260, 0, 90, 0,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:01:00\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:01:50\""}},
      {"result from 51200", DeathLabel, 51900, 51800, 0, 0,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:10:00\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\""}},
      {"hero time left", Fate, 51600, 0, 0, 1000,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:06:66\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\"", "text 230 10 \"英霊帰還まで\"", "text 285 30 \"0:10:00\""}},
      {"hero leaving now", Fate, 52200, 0, 0, 1000,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:16:66\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\"", "text 230 10 \"英霊帰還まで\"", "text 285 30 \"0:00:00\""}},
      {"hero gone: never below zero", Fate, 52700, 0, 0, 1000,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:25:00\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\"", "text 230 10 \"英霊帰還まで\"", "text 285 30 \"0:00:00\""}},
      {"hero time left after game over", Fate, 53000, 51900, 0, 1000,
       {"text 25 30 \"SCORE\"", "text 120 30 \"0:11:66\"", "text 10 10 \"HISCORE\"",
        "text 120 10 \"0:00:00\"", "text 230 10 \"英霊帰還まで\"", "text 285 30 \"0:05:00\""}},
  };
  // A nonzero result replaces the counter in the shown time. In DeathLabel and Fate the time
  // counts from 51200, so 51260 shows 60 frames, one second, while the best of 90 is shown as is.
  // The hero's time left is heroTimeLimit less the shown time: counter 53000 with result 51900
  // shows 700 frames, leaving 300, five seconds.
  for (const auto& c : cases) {
    Current().mode = c.mode;
    Current().score = c.counter;
    GameContext::Instance().result->score = c.result;
    GameContext::Instance().best->score = c.best;
    display_->heroTimeLimit = c.heroLimit;
    EXPECT_EQ(DrawnTexts(), c.texts) << c.name;
  }
}

TEST_F(MainFrameObjectTest, TextsInTheDisplaysFontAndColours) {
  display_->Draw();
  const auto texts = kit::test::RecordedCalls().Named("DrawTextWithFont");
  ASSERT_FALSE(texts.empty());
  for (const kit::Call& call : texts) {
    // Every text is drawn with the same colour pair and the fixture's font handle, at argument
    // positions 3 to 5.
    EXPECT_EQ(std::get<int64_t>(call.args[3]), 0x000000);
    EXPECT_EQ(std::get<int64_t>(call.args[4]), screen_.FontHandle());
    EXPECT_EQ(std::get<int64_t>(call.args[5]), 0xFFFFFF);
  }
}

// While watching: the labels are shown for 30 frames of the run's time and
// hidden for 30; at speed 0 only the replay label.
TEST_F(MainFrameObjectTest, ReplayLabelsBlinkWithTheSpeed) {
  GameContext::Instance().isReplay = true;
  const struct {
    int32_t mode;
    int32_t counter;
    int32_t speed;
    Lines labels;
  } cases[] = {
      {Original, 0, 0, {"text 390 10 \"リプレイモード\""}},
      {Original, 29, 1, {"text 390 10 \"リプレイモード\"", "text 530 30 \"x2.0倍\""}},
      {Original, 30, 1, {}},
      {Original, 59, 2, {}},
      {Original, 60, 2, {"text 390 10 \"リプレイモード\"", "text 530 30 \"x3.0倍\""}},
      {Original, 89, 3, {"text 390 10 \"リプレイモード\"", "text 530 30 \"x4.0倍\""}},
      {Original, 90, 3, {}},
      {Original, 120, -1, {"text 390 10 \"リプレイモード\"", "text 530 30 \"x0.5倍\""}},
      // The blink follows the time shown, from 51200 in DeathLabel.
      {DeathLabel, 51230, 0, {}},
      {DeathLabel, 51260, 0, {"text 390 10 \"リプレイモード\""}},
  };
  // A label shows while the shown time divided by 30 is even: 29 shows, 30 and 59 hide, 60 shows.
  // Speeds 1 to 3 pick kSpeedLabels[speed - 1].
  for (const auto& c : cases) {
    Current().mode = c.mode;
    Current().score = c.counter;
    display_->replaySpeed = c.speed;
    const Lines texts = DrawnTexts();
    // The first four texts are the score and hiscore labels with their times; the replay labels
    // follow.
    const Lines labels(texts.begin() + 4, texts.end());
    EXPECT_EQ(labels, c.labels) << c.counter << " at speed " << c.speed;
  }
  // With replay off only those four texts remain, and the shared state is put back for later
  // tests.
  GameContext::Instance().isReplay = false;
  Current().score = 0;
  display_->replaySpeed = 1;
  EXPECT_EQ(DrawnTexts().size(), 4u);
}

class AirFlowDisplayTest : public MainFrameObjectTest {
 protected:
  AirFlowDisplayTest() {
    Current().mode = AirFlow;
    // The player data file from the source tree is loaded for both player kinds named.
    GameContext::Instance().playerProperty = std::make_shared<PlayerProperty>();
    GameContext::Instance().playerProperty->Load(
        std::string(TAVRINEK_SOURCE_DIR) + "/data/property/player_data.json",
        {"Player", "HeroPlayer"});
    registry_ = std::make_shared<Vamt::GeneralObjManage>();
    mediator_ = std::make_shared<Mediator>();
    players_ = Vamt::MakeManage<PlayerManage>(registry_, mediator_);
    // Linked so that a player added to players_ reaches the display through the mediator.
    mediator_->playerManage = players_;
    display_->SetMediator(mediator_);
  }
  // The shared GameContext would keep the property otherwise; resetting it keeps it out of later
  // tests.
  ~AirFlowDisplayTest() override { GameContext::Instance().playerProperty.reset(); }

  std::shared_ptr<Vamt::GeneralObjManage> registry_;
  std::shared_ptr<Mediator> mediator_;
  std::shared_ptr<PlayerManage> players_;
};

TEST_F(AirFlowDisplayTest, CommandHintAndRemainingCharges) {
  const Lines arrows = {
      "image command_arrow.png 235 20 scale 0.5 deg 135 flip 0",
      "image command_arrow.png 260 20 scale 0.5 deg 0 flip 0",
      "image command_arrow.png 285 20 scale 0.5 deg 45 flip 0",
      "image command_arrow.png 310 20 scale 0.5 deg 90 flip 0",
      "image command_arrow.png 335 20 scale 0.5 deg 135 flip 0",
      "image command_arrow.png 360 20 scale 0.5 deg 180 flip 0",
      "image command_arrow.png 385 20 scale 0.5 deg 45 flip 0",
  };
  // No player yet: no charges line.
  Lines texts = DrawnTexts();
  // Seven half-scale arrows, 25 pixels apart from x 235, show the command; the hint text follows
  // the four time texts.
  EXPECT_EQ(screen_.Drawn("image"), arrows);
  EXPECT_EQ(Lines(texts.begin() + 4, texts.end()), (Lines{"text 400 10 \"+ Z\""}));

  auto player = std::make_shared<Player>(Vamt::Vect<double>(100, 100), 2,
                                         std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 5, false));
  players_->Add(player);
  // The charges line appears once a player exists, including at zero charges.
  for (const int charges : {3, 2, 0}) {
    player->megaCrushCharges = charges;
    texts = DrawnTexts();
    EXPECT_EQ(Lines(texts.begin() + 4, texts.end()),
              (Lines{"text 400 10 \"+ Z\"", "text 270 30 \"残り" + std::to_string(charges) + "回\""}));
  }
}

}  // namespace
