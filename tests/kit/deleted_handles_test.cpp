// A deleted handle stays refused after its slot holds a new object.
#include <gtest/gtest.h>

#include <functional>

#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace {

TEST(DeletedHandles, AreRefusedWhenTheirSlotIsTakenAgain) {
  kit::test::UseRecordingBackend();
  ASSERT_EQ(kit::StartPlatform(), 0);
  // The make functions are lambdas so each case can create an object of its kind twice.
  const auto image = [] { return kit::LoadImageFile("a.png"); };
  const auto font = [] { return kit::CreateFontToHandle("Test Gothic", 20, -1, 19, -1, -1, 0); };
  const auto sound = [] { return kit::LoadSoundEffect("se.wav", 3, -1); };
  int w = 0, h = 0;
  // A probe counts a handle as alive when a query on it succeeds, and a refused handle makes that
  // query fail.
  const auto imageLives = [&](int hd) { return kit::GetImageSize(hd, &w, &h) == 0; };
  const auto fontLives = [](int hd) { return kit::GetTextWidth("A", 1, hd) >= 0; };
  const auto soundLives = [](int hd) { return kit::IsSoundPlaying(hd) >= 0; };
  const struct {
    const char* how;
    std::function<int()> make;
    std::function<void(int)> remove;
    std::function<bool(int)> lives;
  } cases[] = {
      {"DeleteImage", image, [](int hd) { kit::DeleteImage(hd); }, imageLives},
      {"DeleteAllImages", image, [](int) { kit::DeleteAllImages(); }, imageLives},
      {"DeleteFont", font, [](int hd) { kit::DeleteFont(hd); }, fontLives},
      {"DeleteAllFonts", font, [](int) { kit::DeleteAllFonts(); }, fontLives},
      {"DeleteAllSounds", sound, [](int) { kit::DeleteAllSounds(); }, soundLives},
  };
  // Each case ends by removing its renewed object, so the next case starts with its slots free.
  for (const auto& c : cases) {
    const int old = c.make();
    ASSERT_GT(old, 0) << c.how;
    c.remove(old);
    const int renewed = c.make();  // takes the same slot
    ASSERT_GT(renewed, 0) << c.how;
    // The renewed object takes the old slot, so unequal values show that a handle carries more
    // than its slot, and that is what lets the old one be refused.
    EXPECT_NE(renewed, old) << c.how;
    EXPECT_FALSE(c.lives(old)) << c.how;
    EXPECT_TRUE(c.lives(renewed)) << c.how;
    c.remove(renewed);
  }
  kit::EndPlatform();
}

}  // namespace
