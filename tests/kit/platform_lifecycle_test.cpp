/*
 * Drives kit's platform start and end through the recording backend. The tests check that calls
 * after end are refused, that a failed start can still end, and that blend and brightness values
 * are clamped before they reach the backend. They also check that once a close is reported, every
 * later message pump reports it again, and the last test reads the recorded call log.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace {

TEST(PlatformLifecycle, EveryCallAfterEndIsAHarmlessNoOp) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  ASSERT_EQ(kit::StartPlatform(), 0);
  const int font = kit::CreateFontToHandle("Test Gothic", 20, -1, 19, -1, -1, 0);
  ASSERT_GT(font, 0);
  EXPECT_EQ(kit::EndPlatform(), 0);
  EXPECT_TRUE(backend.Ended());
  EXPECT_EQ(kit::EndPlatform(), 0);  // idempotent
  EXPECT_EQ(kit::DeleteFont(font), -1);
  EXPECT_EQ(kit::DrawTextWithFont(0, 0, "x", 0xFFFFFF, font), -1);
  EXPECT_EQ(kit::LoadImageFile("a.png"), -1);
  EXPECT_EQ(kit::PumpMessages(), -1);
  // Start after end also gives -1, so an ended platform cannot be started again.
  EXPECT_EQ(kit::StartPlatform(), -1);
}

TEST(PlatformLifecycle, FailedStartCanStillEnd) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  backend.FailStart(true);
  EXPECT_EQ(kit::StartPlatform(), -1);
  EXPECT_EQ(kit::EndPlatform(), 0);
  EXPECT_EQ(kit::EndPlatform(), 0);
}

TEST(PlatformLifecycle, BlendValuesAndBrightnessAreClamped) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  struct Case {
    int mode, value, expectMode, expectValue, result;
  } cases[] = {
      {2, 300, 2, 255, 0}, {1, -20, 1, 0, 0}, {0, 255, 0, 255, 0}, {3, 100, 0, 255, -1},
  };
  // The mode 3 row gives -1, and the backend still holds mode 0 and value 255 from the row before
  // it, so a refused mode changes nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(kit::SetBlendMode(c.mode, c.value), c.result);
    EXPECT_EQ(backend.BlendMode(), c.expectMode);
    EXPECT_EQ(backend.BlendValue(), c.expectValue);
  }
  kit::SetDrawBrightness(-5, 128, 999);
  EXPECT_EQ(backend.Brightness(), (std::vector<int>{0, 128, 255}));
}

TEST(PlatformLifecycle, CloseIsStickyAndCallsAreLogged) {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  backend.CloseAt(2);
  EXPECT_EQ(kit::PumpMessages(), 0);
  kit::FlipScreen();
  kit::FlipScreen();
  EXPECT_EQ(kit::PumpMessages(), -1);
  EXPECT_EQ(kit::PumpMessages(), -1);
  const auto flips = kit::test::RecordedCalls().Named("FlipScreen");
  EXPECT_EQ(flips.size(), 2u);
  // The logged text shows an eighth argument, 0, beyond the seven passed, and it writes 1.0 as 1.
  kit::DrawImageRotated(100, 0, 1.0, 1.5707963146269321, 7, 1, 0);
  EXPECT_EQ(kit::test::RecordedCalls().Calls().back().ToString(),
            "DrawImageRotated(100, 0, 1, 1.5707963146269321, 7, 1, 0, 0)");
}

}  // namespace
