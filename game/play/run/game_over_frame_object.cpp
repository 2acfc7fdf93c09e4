#include "game/play/run/game_over_frame_object.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/aligned_text.h"
#include "framework/font_control.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// One row of the nutrition table; the last row (the weight) has no daily
// amount.
struct NutritionRow {
  int y;
  const char* label;
  const char* sumUnit;
  const char* dailyAmount;
  const char* amountUnit;
};

constexpr NutritionRow kRows[] = {
    {140, "カルシウム", "g", "0.778", "g"},   {160, "鉄", "mg", "7.2", "mg"},
    {180, "カリウム", "g", "2.5", "g"},       {200, "カロテン", "mg", "0.85", "mg"},
    {220, "ビタミンB1", "mg", "1.09", "mg"},  {240, "ビタミンB2", "mg", "1.32", "mg"},
    {260, "ビタミンC", "g", "0.1", "g"},      {280, "食物繊維", "g", "19.0", "g"},
    {320, "総重量", "kg", nullptr, nullptr},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

// Row k shows its true sum once the count-down is below -20 - 30k.
constexpr int64_t kFirstRowShown = -20;
constexpr int64_t kRowShownStep = -30;
constexpr int64_t kClosingLineBelow = -260;
constexpr int64_t kPromptBelow = -580;

const Vamt::FontControl* Font(size_t index) {
  const auto& fonts = GameContext::Instance().fonts;
  return index < fonts.size() && fonts[index] ? fonts[index].get() : nullptr;
}

void DrawPlain(int x, int y, const char* text, const Vamt::FontControl* font) {
  if (font) kit::DrawTextWithFont(x, y, text, kWhite, font->GetHandle(), kBlack);
}

// Texts are std::string so that the long ones drawn every frame are not
// made again each time.
void DrawAligned(double x, double y, int32_t align, const std::string& text,
                 const Vamt::FontControl* font) {
  if (font) Vamt::DrawTextAligned(*font, {x, y}, kWhite, kBlack, align, text);
}

const std::string& Prompt() {
  static const std::string text = "Zキーでタイトルへ戻る、Xキーでリプレイ保存";
  return text;
}

int32_t CurrentMode() {
  const auto& current = GameContext::Instance().current;
  return current ? current->mode : Original;
}

}  // namespace

GameOverFrameObject::GameOverFrameObject(int drawLayer, int updateLayer)
    : FrameObject(drawLayer, updateLayer) {}

void GameOverFrameObject::Draw() {
  if (countDown >= 0) return;
  const Vamt::FontControl* font = Font(0);

  kit::SetDrawBrightness(128, 128, 128);
  kit::DrawImage(0, 0, capturedImage, 1);
  kit::SetDrawBrightness(255, 255, 255);
  if (Drawer()) {
    const char* layer = CurrentMode() == Formula ? "gameover_layer_inv.png" : "gameover_layer.png";
    Drawer()->DrawGraphWithKey({320.0, 280.0}, layer, 1.0, 0.0, 0);
  }

  DrawPlain(60, 100, "撃破した野菜の栄養分", font);
  DrawPlain(340, 100, "成人が一日に必要とする量", font);
  for (const NutritionRow& row : kRows) DrawPlain(30, row.y, row.label, font);
  for (const NutritionRow& row : kRows) {
    if (!row.dailyAmount) continue;
    DrawAligned(460.0, row.y, Vamt::kAlignRight, row.dailyAmount, font);
    DrawPlain(480, row.y, row.amountUnit, font);
  }
  for (int k = 0; k < kRowCount; ++k) {
    double value = k < Player::kNutrientCount ? nutrientSums[k] : weightSum;
    if (countDown >= kFirstRowShown + kRowShownStep * k) {
      // A rolling number from 0 up to (not including) 999999, drawn from the
      // screen's own generator even when no font can show it.
      value = generator.GenRand() * (1.0 / 4294967296.0) * 999999.0;
    }
    // Formatted in place: a sum's text fits the string's own buffer, so the
    // table draws without allocating.
    char text[64];
    std::snprintf(text, sizeof text, "%8.1lf", value);
    DrawAligned(275.0, kRows[k].y, Vamt::kAlignRight, text, font);
    DrawPlain(295, kRows[k].y, kRows[k].sumUnit, font);
  }

  if (countDown < kClosingLineBelow) DrawPlain(230, 380, "野菜はスタッフがおいしく頂きました", font);
  if (countDown < kPromptBelow && !GameContext::Instance().isReplay) {
    if (blinkCounter % 60 < 40) {
      DrawAligned(630.0, 440.0, Vamt::kAlignRight, Prompt(), font);
    }
    ++blinkCounter;
  }
}

NameEntry GameOverFrameObject::InputName() {
  GameContext& context = GameContext::Instance();
  const Vamt::FontControl* large = Font(1);

  kit::SetBlendMode(kit::kBlendAlpha, 190);
  if (Drawer()) Drawer()->DrawGraphWithKey({320.0, 240.0}, "black_layer.png", 1.0, 0.0, 0);
  kit::SetBlendMode(kit::kBlendNone, 255);
  if (context.result && context.best) {
    const int64_t adjusted =
        int64_t{context.result->score} - CounterStart(context.result->mode);
    if (adjusted >= context.best->score) {
      DrawAligned(320.0, 80.0, Vamt::kAlignCenter, "ハイスコア！", large);
    }
  }
  DrawAligned(320.0, 160.0, Vamt::kAlignCenter, "名前入力", large);
  if (Drawer()) Drawer()->DrawGraphWithKey({320.0, 270.0}, "name_entry_frame.png", 1.0, 0.0, 0);
  DrawAligned(630.0, 440.0, Vamt::kAlignRight, "ESCキーでリプレイを保存せず終了", Font(0));

  kit::SetInputCursorBlink(1);
  kit::SetInputFont(large ? large->GetHandle() : -1);
  // Room for more than the limit, so that no input can overrun it.
  char buffer[64] = {};
  const int answer = kit::InputTextLine(185, 240, kNameLength, buffer, 1);
  NameEntry entry;
  if (kit::PumpMessages() == -1) {
    entry.outcome = NameEntry::Outcome::WindowClosed;
  } else if (answer == 0) {
    entry.outcome = NameEntry::Outcome::Entered;
    entry.name.assign(buffer, strnlen(buffer, kNameLength));
  }
  return entry;
}
