// The replay selection's watch screen.
#include "game/frontend/replay_select_frame_object.h"

#include <algorithm>
#include <cstring>

#include "framework/aligned_text.h"
#include "game/play/display/run_time.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

constexpr int kFontLarge = 1;   // size 64
constexpr int kFontMiddle = 2;  // size 28
constexpr const char* kArrow = "ranking_arrow.png";

}  // namespace

// Names 0..4 are the mode labels and 5..7 the level labels; Draw reads them through clamped
// columns.
ReplaySelectFrameObject::ReplaySelectFrameObject()
    : FrameObject(5, 0),
      names{"オリジナル", "デスレーベル", "フォーミュラ", "フェイト", "エアフロウ",
            "ノーマル",   "ハード",       "( ^ω^)"} {}

// The swings derive from this counter: at frame 30 the cursor swing is (30 / 3) % 8 = 2.
bool ReplaySelectFrameObject::Update() {
  ++frameCount;
  return true;
}

void ReplaySelectFrameObject::SetReplayLists(const ReplayLists* replayLists) {
  lists = replayLists;
}

// strnlen is bounded by the field size, so a name filling the whole field without a zero byte
// still stops at its end.
std::string ReplaySelectFrameObject::PlayerName(const ScoreData& record) {
  return std::string(record.name, strnlen(record.name, sizeof(record.name)));
}

// An index out of range or an unloaded font draws nothing.
void ReplaySelectFrameObject::DrawCentred(int font, double x, double y, const std::string& text,
                                          uint32_t colour, uint32_t edge) const {
  const auto& fonts = GameContext::Instance().fonts;
  if (font < 0 || static_cast<size_t>(font) >= fonts.size() || !fonts[font]) return;
  Vamt::DrawTextAligned(*fonts[font], {x, y}, colour, edge, Vamt::kAlignCenter, text);
}

void ReplaySelectFrameObject::DrawArrow(double x, double y, double degrees) const {
  if (Drawer()) Drawer()->DrawGraphWithKey({x, y}, kArrow, 1.0, degrees, 0);
}

void ReplaySelectFrameObject::DrawBackground() const {
  kit::SetDrawBrightness(64, 64, 64);
  if (Drawer()) Drawer()->DrawGraphWithKey({320.0, 240.0}, "replay_back.png", 1.0, 0.0, 0);
  kit::SetDrawBrightness(255, 255, 255);
}

// Draws nothing when the middle font is missing.
void ReplaySelectFrameObject::DrawTime(int y, int32_t frames) const {
  const auto& fonts = GameContext::Instance().fonts;
  if (fonts.size() <= kFontMiddle || !fonts[kFontMiddle]) return;
  const RunTime time = SplitRunTime(frames);
  Vamt::DrawFormatTextAligned(*fonts[kFontMiddle], {231.0, static_cast<double>(y)}, 0xFFFFFF, 0,
                              Vamt::kAlignCenter, kRunTimeFormat, time.minutes, time.seconds,
                              time.hundredths);
}

void ReplaySelectFrameObject::Draw() {
  const int a = CursorSwing();
  const int b = ArrowSwing();
  DrawBackground();
  DrawCentred(kFontLarge, 165, 20, "リプレイ");
  // The level label: levelColumn 1 gives names[6].
  DrawCentred(kFontMiddle, 463, 58, names[5 + std::clamp(levelColumn, 0, 2)]);
  // The arrows swing outward: the right one at 583 + a, the left one at 343 - a, with a from 0 to
  // 7.
  if (listFocus == 0 && selectorRow == 1) {
    DrawArrow(583 + a, 74, 0);
    DrawArrow(343 - a, 74, 180);
  }
  DrawCentred(kFontMiddle, 463, 24, names[std::clamp(modeColumn, 0, 4)]);
  if (listFocus == 0) {
    if (selectorRow == 0) {
      DrawArrow(583 + a, 40, 0);
      DrawArrow(343 - a, 40, 180);
    }
    // While the selectors have the focus, the list drawn after this is at half brightness; the end
    // of Draw restores full brightness.
    kit::SetDrawBrightness(128, 128, 128);
  }

  const auto& fonts = GameContext::Instance().fonts;
  if (lists != nullptr) {
    // Clamping keeps the table index within the five modes and three levels.
    const auto& list = (*lists)[ScoreTableIndex(std::clamp(modeColumn, 0, 4),
                                                std::clamp(levelColumn, 0, 2))];
    // At most visibleRows rows; the size check also stops when entryCount exceeds the list.
    const int rows = std::min(entryCount, visibleRows);
    for (int i = 0; i < rows; ++i) {
      const auto index = static_cast<size_t>(scrollTop + i);
      if (index >= list.size()) break;
      const ReplayListEntry& entry = list[index];
      // Rows are 50 pixels apart from y 135, so row 2 is at 235.
      const int y = 135 + 50 * i;
      DrawCentred(kFontMiddle, 95, y, PlayerName(entry.record));
      // The record's score field is passed as the run time in frames.
      DrawTime(y, entry.record.score);
      if (fonts.size() > kFontMiddle && fonts[kFontMiddle]) {
        const kit::DateTime& d = entry.dateTime;
        Vamt::DrawFormatTextAligned(*fonts[kFontMiddle], {466.0, static_cast<double>(y)},
                                    0xFFFFFF, 0, Vamt::kAlignCenter,
                                    "%4d/%02d/%02d %02d:%02d:%02d", d.year, d.month, d.day,
                                    d.hour, d.minute, d.second);
      }
    }
  }

  // With no entries a placeholder replaces the cursor; the cursor sits 15 pixels below its row's
  // text.
  if (entryCount == 0) {
    DrawCentred(kFontLarge, 320, 240, "データなし");
  } else if (listFocus == 1) {
    DrawArrow(10 - a, 150 + 50 * listRow, 0);
  }
  if (listFocus == 1) {
    // Up arrow while rows lie above the window, down arrow while rows lie below it: with 10
    // entries, 6 visible and scrollTop 4, 4 + 6 is not below 10, so no down arrow.
    if (scrollTop > 0) DrawArrow(320, 127 - b, -90);
    if (entryCount > visibleRows && scrollTop + visibleRows < entryCount) {
      DrawArrow(320, 424 + b, 90);
    }
  }
  kit::SetDrawBrightness(255, 255, 255);
}
