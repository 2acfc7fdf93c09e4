/*
 * Builds the play-history rows once from the history and draws one page of them each frame. The
 * constructor walks kHistoryPages, reads each key through CountAdding, and formats each row's
 * number in advance. Draw shows the page the scene set: labels, numbers and units at fixed
 * columns, with page arrows that swing with frameCount. The play-time row is the exception; it is
 * formatted on every draw.
 */
#include "game/frontend/play_history_frame_object.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "framework/aligned_text.h"
#include "framework/font_control.h"
#include "game/frontend/history_keys.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

// How a row's count is shown.
enum class Shown {
  Count,     // the count when it is 0 or more; a heading otherwise
  PlayTime,  // a duration, drawn by DrawPlayTime
  Distance,  // the count / 100 (metres)
};

struct PageRow {
  int32_t page;
  const char* label;
  const char* key;
  const char* unit;
  Shown shown;
};

// Rows in drawing order, grouped by page. On page 0 the play-time row must stay second, because
// Draw finds it by its position (i == 1), not by its Shown value. Each heading row reads its own
// key, and a negative count there leaves the number empty.
constexpr PageRow kHistoryPages[] = {
    {0, "ゲーム起動回数", kLaunchCountKey, "回", Shown::Count},
    {0, "総プレイ時間", kPlayTimeKey, "", Shown::PlayTime},
    {0, "総移動距離", kDistanceKey, "m", Shown::Distance},
    {0, "総攻撃回数", "総攻撃回数", "回", Shown::Count},
    {0, "総自滅回数", "総自滅回数", "回", Shown::Count},
    {1, kModePlaysHeadingKey, kModePlaysHeadingKey, "", Shown::Count},
    {1, "　オリジナル", kModePlayCountKeys[Original], "回", Shown::Count},
    {1, "　デスレーベル", kModePlayCountKeys[DeathLabel], "回", Shown::Count},
    {1, "　フォーミュラ", kModePlayCountKeys[Formula], "回", Shown::Count},
    {1, "　フェイト", kModePlayCountKeys[Fate], "回", Shown::Count},
    {1, "　エアフロウ", kModePlayCountKeys[AirFlow], "回", Shown::Count},
    {2, kDestroyedHeadingKey, kDestroyedHeadingKey, "", Shown::Count},
    {2, "　ニンジン", "ニンジン撃破", "回", Shown::Count},
    {2, "　ダイコン", "ダイコン撃破", "回", Shown::Count},
    {2, "　キャベツ", "キャベツ撃破", "回", Shown::Count},
    {2, "　トマト", "トマト撃破", "回", Shown::Count},
    {2, "　ナス", "ナス撃破", "回", Shown::Count},
    {2, "　ワサビ", "ワサビ撃破", "回", Shown::Count},
    {2, "　YASAI", "YASAI撃破", "回", Shown::Count},
    {3, kHitsTakenHeadingKey, kHitsTakenHeadingKey, "", Shown::Count},
    {3, "　ニンジン", "ニンジン被弾", "回", Shown::Count},
    {3, "　ダイコン", "ダイコン被弾", "回", Shown::Count},
    {3, "　キャベツ", "キャベツ被弾", "回", Shown::Count},
    {3, "　トマト", "トマト被弾", "回", Shown::Count},
    {3, "　ナス", "ナス被弾", "回", Shown::Count},
    {3, "　ワサビ", "ワサビ被弾", "回", Shown::Count},
    {3, "　YASAI", "YASAI被弾", "回", Shown::Count},
};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTitleFont = 1;
constexpr int kRowFont = 2;
// The right edges of the number column and of the wider play-time text; units start at x 550.
constexpr double kNumberRight = 520.0;
constexpr double kPlayTimeRight = 575.0;

std::string Decimal(int64_t n) {
  char text[32];
  // 32 bytes hold any int64_t in decimal with its sign.
  std::snprintf(text, sizeof text, "%" PRId64, n);
  return text;
}

// Writes the play time of `frames` into `text`; computed in 64 bits, so a
// total beyond 2^31 frames shows whole. Negative counts show their parts
// negative, as the division truncates toward zero.
template <size_t N>
void WritePlayTime(char (&text)[N], int64_t frames) {
  // 216000 frames make an hour at 60 frames a second. For example, 5403630 frames gives hours 25,
  // so 1 day and 1 hour, then 1501 minutes % 60 = 1, 90060 seconds % 60 = 0, and a remainder of 30
  // frames * 100 / 60 = 50 hundredths: "1日01時間01分00秒50".
  const int64_t hours = frames / 216000;
  std::snprintf(text, N, "%01" PRId64 "日%02" PRId64 "時間%02" PRId64 "分%02" PRId64 "秒%02" PRId64,
                hours / 24, hours % 24, frames / 3600 % 60, frames / 60 % 60,
                frames % 60 * 100 / 60);
}

const Vamt::FontControl& Font(int index) { return *GameContext::Instance().fonts[index]; }

}  // namespace

PlayHistoryRow::PlayHistoryRow(std::string labelText, std::string unitText, int64_t count)
    : label(std::move(labelText)), unit(std::move(unitText)), value(count) {}

PlayHistoryFrameObject::PlayHistoryFrameObject(PlayHistoryData& history) : FrameObject(5, 0) {
  for (const PageRow& entry : kHistoryPages) {
    // CountAdding may add a missing key to the history, which is why the history is taken by
    // non-const reference.
    PlayHistoryRow row(entry.label, entry.unit, history.CountAdding(entry.key));
    if (entry.shown == Shown::Distance) {
      // The distance count is in hundredths of a metre, and the division truncates: a count of
      // 12345 shows as 123.
      row.number = Decimal(row.value / 100);
    } else if (entry.shown == Shown::Count && row.value >= 0) {
      // A play-time row gets no number here, and neither does a Count row below 0; Draw handles
      // the play time.
      row.number = Decimal(row.value);
    }
    rows[entry.page].push_back(std::move(row));
  }
  // 64 covers the longest text WritePlayTime can write into its 64-byte buffer, so the assigns
  // never grow the string.
  playTimeText_.reserve(64);
}

bool PlayHistoryFrameObject::Update() {
  // frameCount only drives the arrows' swing in Draw.
  ++frameCount;
  return true;
}

void PlayHistoryFrameObject::Draw() {
  const Vamt::DrawControl& drawer = *Drawer();
  const int rowFont = Font(kRowFont).GetHandle();
  // The background is drawn at 64 of 255 brightness, and brightness is restored before any text.
  kit::SetDrawBrightness(64, 64, 64);
  drawer.DrawGraphWithKey({320.0, 240.0}, "replay_back.png", 1.0, 0.0, 0);
  kit::SetDrawBrightness(255, 255, 255);
  static const std::string kHeading = "プレイ履歴";
  Vamt::DrawTextAligned(Font(kTitleFont), {165.0, 20.0}, kWhite, 0, Vamt::kAlignCenter, kHeading);

  // A page outside 0..kPageCount-1 falls back to page 0 instead of indexing rows out of bounds.
  const int32_t shownPage = page < 0 || page >= kPageCount ? 0 : page;
  const std::vector<PlayHistoryRow>& pageRows = rows[shownPage];
  for (size_t i = 0; i < pageRows.size(); ++i) {
    const PlayHistoryRow& row = pageRows[i];
    // Rows start at y 135 and are 35 pixels apart; the 8 rows of page 2 end at y 380.
    const int32_t y = 135 + 35 * static_cast<int32_t>(i);
    kit::DrawTextWithFont(30, y, row.label.c_str(), kWhite, rowFont, 0);
    if (shownPage == 0 && i == 1) {
      DrawPlayTime(y, row.value);
    } else if (!row.number.empty()) {
      Vamt::DrawTextAligned(Font(kRowFont), {kNumberRight, static_cast<double>(y)}, kWhite, 0,
                            Vamt::kAlignRight, row.number);
    }
    // The unit is drawn even when no number is; the heading rows have an empty unit.
    kit::DrawTextWithFont(550, y, row.unit.c_str(), kWhite, rowFont, 0);
  }

  // s cycles from 0 to 7, moving one step every 5 frames (a 40-frame period). The up arrow rises
  // by s and the down arrow sinks by s.
  const int32_t s = frameCount / 5 % 8;
  // Each arrow shows only when another page lies in its direction.
  if (shownPage > 0) drawer.DrawGraphWithKey({320.0, 127.0 - s}, "ranking_arrow.png", 1.0, -90.0, 0);
  if (shownPage < kPageCount - 1) {
    drawer.DrawGraphWithKey({320.0, 424.0 + s}, "ranking_arrow.png", 1.0, 90.0, 0);
  }
  kit::SetDrawBrightness(255, 255, 255);
}

void PlayHistoryFrameObject::DrawPlayTime(int32_t y, int64_t frames) {
  char text[64];
  WritePlayTime(text, frames);
  playTimeText_.assign(text);
  Vamt::DrawTextAligned(Font(kRowFont), {kPlayTimeRight, static_cast<double>(y)}, kWhite, 0,
                        Vamt::kAlignRight, playTimeText_);
}
