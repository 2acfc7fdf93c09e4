/*
 * Checks the aligned text helpers against a recording back end in which each byte of text measures
 * 5 pixels. DrawTextAligned asks the kit for the width of the whole text, moves x left by the full
 * width for right alignment or by half of it for centre, truncates both coordinates toward zero
 * and records one DrawTextWithFont. DrawFormatTextAligned formats its arguments first, then draws
 * the result the same way. Each check reads the single draw recorded since the last clear.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/aligned_text.h"
#include "framework/font_control.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace {

using Vamt::FontControl;
using Vamt::Vect;

class AlignedText : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    // The platform is started before the font is made; the recorded calls are then cleared so that
    // font creation does not count as a draw.
    kit::StartPlatform();
    backend_->SetTextAdvance(5);
    font_ = std::make_unique<FontControl>(
        kit::CreateFontToHandle("Test Gothic", 20, -1, 19, -1, -1, 0));
    kit::test::RecordedCalls().Clear();
  }

  // The one text draw recorded since the last clear.
  kit::Call Drawn() {
    const auto draws = kit::test::RecordedCalls().Named("DrawTextWithFont");
    // An empty result returns a default Call, so the comparison fails instead of reading past the
    // end.
    EXPECT_EQ(draws.size(), 1u);
    kit::test::RecordedCalls().Clear();
    return draws.empty() ? kit::Call{} : draws.front();
  }

  kit::Call Expected(int x, int y, const std::string& text, uint32_t colour, uint32_t edge) {
    return kit::Call{"DrawTextWithFont",
                     {int64_t{x}, int64_t{y}, text, int64_t{colour}, int64_t{font_->GetHandle()},
                      int64_t{edge}, int64_t{0}}};
  }

  kit::test::RecordingBackend* backend_ = nullptr;
  std::unique_ptr<FontControl> font_;
};

TEST_F(AlignedText, AlignmentMovesByTheWidthAndTruncates) {
  struct Case {
    Vect<double> position;
    int32_t align;
    std::string text;  // 5 pixels a byte
    int x;
    int y;
  } cases[] = {
      {{320.0, 10.0}, Vamt::kAlignCenter, "123456789", 297, 10},  // 320 - 22.5
      {{100.9, 10.0}, Vamt::kAlignRight, "ab", 90, 10},           // 100.9 - 10
      {{-0.5, -0.5}, Vamt::kAlignLeft, "ab", 0, 0},                // toward zero
      {{10.7, 20.9}, 7, "ab", 10, 20},                             // unknown = left
      {{5.0, 0.0}, Vamt::kAlignRight, "abc", -10, 0},              // -10, exactly
      {{5.0, 0.0}, Vamt::kAlignCenter, "abc", -2, 0},              // -2.5 toward zero
  };
  // For example, "123456789" is 9 bytes, or 45 pixels; centred at 320 this gives 297.5, drawn at
  // 297.
  for (const Case& c : cases) {
    Vamt::DrawTextAligned(*font_, c.position, 0x112233, 0x445566, c.align, c.text);
    EXPECT_EQ(Drawn(), Expected(c.x, c.y, c.text, 0x112233, 0x445566)) << c.text;
  }
}

TEST_F(AlignedText, WidthIsMeasuredOnTheWholeUtf8Text) {
  // 9 bytes of UTF-8 for three characters: the kit measures bytes.
  Vamt::DrawTextAligned(*font_, {100.0, 0.0}, 0, 0, Vamt::kAlignRight, "英霊不");
  const auto widths = kit::test::RecordedCalls().Named("GetTextWidth");
  ASSERT_EQ(widths.size(), 1u);
  // The second argument is the byte length, 9, not the character count, 3.
  EXPECT_EQ(widths[0].args[1], kit::CallArg{int64_t{9}});
  // Right-aligned at 100: 100 - 45 = 55.
  EXPECT_EQ(Drawn().args[0], kit::CallArg{int64_t{55}});
}

TEST_F(AlignedText, FormatInstancesOfTheScreens) {
  // In-game and replay-list times: three i32, the caller's colours and alignment.
  Vamt::DrawFormatTextAligned(*font_, {16.0, 8.0}, 0xFFFF00, 0x000080, Vamt::kAlignLeft,
                              "%01d:%02d:%02d", int32_t{12}, int32_t{5}, int32_t{7});
  // Left alignment leaves x at 16 unchanged.
  EXPECT_EQ(Drawn(), Expected(16, 8, "12:05:07", 0xFFFF00, 0x000080));

  // Game-over nutrition table: one double, white on black, right at x 275.
  Vamt::DrawFormatTextAligned(*font_, {275.0, 100.0}, 0xFFFFFF, 0, Vamt::kAlignRight, "%8.1lf",
                              12.5);
  // "%8.1lf" pads to 8 bytes, or 40 pixels, so 275 - 40 = 235.
  EXPECT_EQ(Drawn(), Expected(235, 100, "    12.5", 0xFFFFFF, 0));

  // Play-history values: one i64, white on black, right at x 520.
  Vamt::DrawFormatTextAligned(*font_, {520.0, 60.0}, 0xFFFFFF, 0, Vamt::kAlignRight, "%lld",
                              int64_t{9999999999});
  // Ten digits make 50 pixels, so 520 - 50 = 470.
  EXPECT_EQ(Drawn(), Expected(470, 60, "9999999999", 0xFFFFFF, 0));

  // Replay-list date-times: six i32, centred.
  Vamt::DrawFormatTextAligned(*font_, {320.0, 438.0}, 0, 0xFFFFFF, Vamt::kAlignCenter,
                              "英霊没日時　%4d/%02d/%02d %02d:%02d:%02d", int32_t{2026},
                              int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}, int32_t{5});
  // 37 bytes: 320 - 92.5 = 227.5.
  const std::string text = "英霊没日時　2026/01/02 03:04:05";
  EXPECT_EQ(Drawn(), Expected(227, 438, text, 0, 0xFFFFFF));
}

TEST_F(AlignedText, FontIsDeletedWithItsLastHolder) {
  const int handle = font_->GetHandle();
  // Dropping the only holder deletes the kit font exactly once, by its handle.
  font_.reset();
  EXPECT_EQ(kit::test::RecordedCalls().Named("DeleteFont"),
            (std::vector<kit::Call>{{"DeleteFont", {int64_t{handle}}}}));
}

}  // namespace
