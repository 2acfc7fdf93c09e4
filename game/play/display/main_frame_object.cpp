// The in-game display.
#include "game/play/display/main_frame_object.h"

#include <algorithm>
#include <utility>

#include "framework/aligned_text.h"
#include "framework/font_control.h"
#include "game/play/display/run_time.h"
#include "game/play/player/player.h"
#include "game/play/run/mediator.h"
#include "game/state/game_context.h"

namespace {

// Black text with a white edge for every line of the display.
constexpr uint32_t kTextColour = 0x000000;
constexpr uint32_t kEdgeColour = 0xFFFFFF;

// Held as strings, so that drawing them allocates nothing.
const std::string kScoreText = "SCORE";
const std::string kHiScoreText = "HISCORE";
const std::string kHeroReturnText = "英霊帰還まで";
const std::string kCommandHintText = "+ Z";
const std::string kReplayText = "リプレイモード";
const std::string kHalfSpeedText = "x0.5倍";

// The command of the mega crush, one arrow per step: their turns in degrees.
constexpr double kCommandArrowAngles[] = {135, 0, 45, 90, 135, 180, 45};

// The replay labels are shown for 30 frames and hidden for the next 30.
constexpr int64_t kBlinkFrames = 30;

}  // namespace

// The labels are indexed by replaySpeed - 1.
MainFrameObject::MainFrameObject(int drawLayer, int updateLayer,
                                 std::vector<std::string> labels)
    : FrameObject(drawLayer, updateLayer),
      SpeedLabels(std::move(labels)) {}

// The score counts the run's frames; a frozen record stops it, so the shown time stops too.
bool MainFrameObject::Update() {
  auto& current = GameContext::Instance().current;
  if (current && current->frozen == 0) ++current->score;
  return true;
}

void MainFrameObject::Draw() {
  const GameContext& context = GameContext::Instance();
  // Without a record or the first font, nothing is drawn.
  if (!context.current || context.fonts.empty() || !context.fonts[0]) return;
  const Vamt::FontControl& font = *context.fonts[0];
  const auto text = [&](double x, double y, int32_t align, const std::string& line) {
    Vamt::DrawTextAligned(font, Vamt::Vect<double>(x, y), kTextColour, kEdgeColour, align, line);
  };

  const int32_t mode = context.current->mode;
  const int64_t resultScore = context.result ? context.result->score : 0;
  // In DeathLabel and Fate the offset is subtracted from the counter before it is shown.
  const int64_t offset = (mode == DeathLabel || mode == Fate) ? kCounterOffset : 0;
  const int64_t shown = context.current->score - offset;
  // After game over the finished run's time, which no longer moves.
  const int64_t time = resultScore != 0 ? resultScore - offset : shown;

  text(25, 30, Vamt::kAlignLeft, kScoreText);
  DrawTime(120, 30, time);
  text(10, 10, Vamt::kAlignLeft, kHiScoreText);
  DrawTime(120, 10, context.best ? context.best->score : 0);

  if (mode == Fate) {
    // Clamped at zero: with a limit of 3600 and a time of 4000, 0:00:00 is shown.
    const int64_t left = heroTimeLimit - time;
    text(320, 10, Vamt::kAlignCenter, kHeroReturnText);
    DrawTime(285, 30, std::max<int64_t>(left, 0));
  } else if (mode == AirFlow) {
    if (Drawer()) {
      // Seven arrows 25 pixels apart from x 235, so the last sits at 385, left of the hint at 415.
      double x = 235;
      for (double angle : kCommandArrowAngles) {
        Drawer()->DrawGraphWithKey(Vamt::Vect<double>(x, 20), "command_arrow.png", 0.5, angle, 0);
        x += 25;
      }
    }
    text(415, 10, Vamt::kAlignCenter, kCommandHintText);
    // The mediator is held weakly; the charges shown are the first player's only.
    if (auto mediator = GetMediator().lock()) {
      const auto& players = mediator->GetPlayerList();
      if (!players.empty() && players.front()) {
        Vamt::DrawFormatTextAligned(font, Vamt::Vect<double>(320, 30), kTextColour, kEdgeColour,
                                    Vamt::kAlignCenter, "残り%d回",
                                    players.front()->megaCrushCharges);
      }
    }
  }

  // The blink follows the live counter: frames 0 to 29 show the labels, 30 to 59 hide them.
  if (context.isReplay && (shown / kBlinkFrames) % 2 == 0) {
    text(600, 10, Vamt::kAlignRight, kReplayText);
    // Speeds 1 to the label count pick a label, -1 shows half speed; any other value shows no
    // speed label.
    if (replaySpeed >= 1 && static_cast<size_t>(replaySpeed) <= SpeedLabels.size()) {
      text(600, 30, Vamt::kAlignRight, SpeedLabels[static_cast<size_t>(replaySpeed - 1)]);
    } else if (replaySpeed == -1) {
      text(600, 30, Vamt::kAlignRight, kHalfSpeedText);
    }
  }
}

// Nothing is drawn without the first font.
void MainFrameObject::DrawTime(int x, int y, int64_t frames) {
  const GameContext& context = GameContext::Instance();
  if (context.fonts.empty() || !context.fonts[0]) return;
  const RunTime time = SplitRunTime(frames);
  Vamt::DrawFormatTextAligned(*context.fonts[0], Vamt::Vect<double>(x, y), kTextColour,
                              kEdgeColour, Vamt::kAlignLeft, kRunTimeFormat, time.minutes,
                              time.seconds, time.hundredths);
}
