// The replay selection's hero-choice screen.
#include "game/frontend/replay_select_another_frame_object.h"

#include <algorithm>

#include "framework/aligned_text.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

constexpr int kFontLarge = 1;   // size 64
constexpr int kFontMiddle = 2;  // size 28
constexpr int kFontSmall = 3;   // size 16

}  // namespace

// Only the name slots the hero screen reads are filled: two for the candidates' modes and 5 to 7
// for the three levels. The screen shows 5 rows.
ReplaySelectAnotherFrameObject::ReplaySelectAnotherFrameObject() {
  names[1] = "勇者誕生";
  names[3] = "英雄伝説";
  names[5] = "序幕";
  names[6] = "本幕";
  names[7] = "終幕";
  visibleRows = 5;
}

// The candidates copy the DeathLabel list and then the Fate list of the current level, clamped as
// the scene clamps it. A row index therefore names the same entry here as in
// ReplaySelect::EntryUnderCursor.
void ReplaySelectAnotherFrameObject::SetReplayLists(const ReplayLists* replayLists) {
  ReplaySelectFrameObject::SetReplayLists(replayLists);
  candidates.clear();
  if (replayLists == nullptr) return;
  const auto& current = GameContext::Instance().current;
  const int32_t level = current ? std::clamp(current->level, 0, kLevelCount - 1) : 0;
  for (const int32_t mode : {DeathLabel, Fate}) {
    const auto& list = (*replayLists)[ScoreTableIndex(mode, level)];
    candidates.insert(candidates.end(), list.begin(), list.end());
  }
}

void ReplaySelectAnotherFrameObject::Draw() {
  const int a = CursorSwing();
  const int b = ArrowSwing();
  DrawBackground();
  DrawCentred(kFontMiddle, 320, 15, "英霊召喚の間");

  const auto& fonts = GameContext::Instance().fonts;
  // Each font is checked before use, so a context with fewer fonts draws the screen without that
  // text.
  if (fonts.size() > kFontSmall && fonts[kFontSmall]) {
    const int small = fonts[kFontSmall]->GetHandle();
    kit::DrawTextWithFont(45, 55, "・召喚者は生前の伝説を再現して行動する英霊を使役する", 0xFFFFFF,
                          small, 0);
    kit::DrawTextWithFont(45, 75, "・英霊を現代の兵器で傷付けることは不可能", 0xFFFFFF, small, 0);
    kit::DrawTextWithFont(45, 95, "・英霊は伝承で語り継がれる刻限に至ると宝具を放ち座に帰還する",
                          0xFFFFFF, small, 0);
  }
  if (Drawer()) Drawer()->DrawGraphWithKey({320.0, 453.0}, "replay_info.png", 1.0, 0.0, 0);
  DrawCentred(kFontMiddle, 95, 125, "英霊");
  DrawCentred(kFontMiddle, 231, 125, "刻限");
  DrawCentred(kFontMiddle, 388, 125, "冒険譚");
  DrawCentred(kFontMiddle, 547, 125, "幕");

  // At most visibleRows rows are drawn from scrollTop, 40 pixels apart from y 190. The loop also
  // stops at the end of candidates.
  const int rows = std::min(entryCount, visibleRows);
  for (int i = 0; i < rows; ++i) {
    const auto index = static_cast<size_t>(scrollTop + i);
    if (index >= candidates.size()) break;
    const ReplayListEntry& entry = candidates[index];
    const int y = 190 + 40 * i;
    DrawCentred(kFontMiddle, 95, y, PlayerName(entry.record));
    DrawTime(y, entry.record.score);
    // The mode and level are clamped into the names they index: the mode into slots 0 to 4, the
    // level into slots 5 to 7.
    DrawCentred(kFontMiddle, 388, y, names[std::clamp(entry.record.mode, 0, 4)]);
    DrawCentred(kFontMiddle, 547, y, names[5 + std::clamp(entry.record.level, 0, 2)]);
  }

  const auto cursorIndex = static_cast<size_t>(scrollTop + listRow);
  // The cursor arrow and its entry's date appear only when that index exists; an empty list shows
  // the no-hero text instead.
  if (entryCount > 0 && cursorIndex < candidates.size()) {
    DrawArrow(10 - a, 205 + 40 * listRow, 0);
    if (fonts.size() > kFontMiddle && fonts[kFontMiddle]) {
      const kit::DateTime& d = candidates[cursorIndex].dateTime;
      Vamt::DrawFormatTextAligned(*fonts[kFontMiddle], {320.0, 438.0}, 0, 0xFFFFFF,
                                  Vamt::kAlignCenter, "英霊没日時　%4d/%02d/%02d %02d:%02d:%02d",
                                  d.year, d.month, d.day, d.hour, d.minute, d.second);
    }
  } else if (entryCount == 0) {
    DrawCentred(kFontLarge, 320, 240, "英霊不在");
  }
  // The up arrow shows while entries lie above the window, and the down arrow while entries remain
  // below it.
  if (scrollTop > 0) DrawArrow(320, 182 - b, -90);
  if (entryCount > visibleRows && scrollTop + visibleRows < entryCount) DrawArrow(320, 389 + b, 90);
}
