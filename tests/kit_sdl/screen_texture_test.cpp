// The screen kept in a render-target texture, as on a graphics card, against
// the software renderer's canvas: the same draws give the same pixels on the
// screen and in the window.
#include <cstdint>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

class ScreenTextureTest : public SdlKitTest {
 protected:
  void TearDown() override {
    kit::test::KeepScreenInTexture(false);
    SdlKitTest::TearDown();
  }

  // Starts the back end again, with the screen in a texture or not.
  void Restart(bool inTexture) {
    EndPlatform();
    kit::test::KeepScreenInTexture(inTexture);
    InstallBackend(MakeSdlBackend());
    ASSERT_EQ(StartPlatform(), 0);
  }

  struct Shown {
    std::vector<uint32_t> screen, window;
  };

  // A frame of the draws the game makes, then the flip.
  Shown DrawFrame() {
    std::vector<uint32_t> backdrop, soft;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        backdrop.push_back(0xFF000000u | static_cast<uint32_t>(x * 7 % 256) << 16 |
                           static_cast<uint32_t>(y * 3 % 256) << 8 |
                           static_cast<uint32_t>((x ^ y) % 256));
      }
    }
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        soft.push_back(static_cast<uint32_t>((x * 37 + y * 11) % 256) << 24 |
                       static_cast<uint32_t>(x * 9 % 256) << 16 |
                       static_cast<uint32_t>(y * 13 % 256) << 8 |
                       static_cast<uint32_t>(x * y % 256));
      }
    }
    const int field = LoadImageFile(WritePng("field.png", 640, 480, backdrop).c_str());
    const int picture = LoadImageFile(WritePng("soft.png", 60, 40, soft).c_str());
    const int font = MakeFont(20);
    ClearScreen();
    SetDrawBrightness(64, 64, 64);
    DrawImage(0, 0, field, 0);  // a darkened background
    SetDrawBrightness(255, 255, 255);
    const struct {
      int mode, value;
    } blends[] = {{kBlendAlpha, 255}, {kBlendAlpha, 100}, {kBlendAdd, 255}, {kBlendAdd, 60}};
    int y = 10;
    for (const auto& blend : blends) {
      SetBlendMode(blend.mode, blend.value);
      DrawImage(10, y, picture, 1);
      DrawImageRotated(130, y + 20, 1.0, 0.0, picture, 1, 1, 0);  // mirrored
      DrawImageCellRotated(220, y + 20, 5, 5, 30, 20, 1.0, 0.0, picture, 1, 0, 1);
      SetDrawBrightness(200, 90, 30);
      DrawImage(280, y, picture, 1);
      SetDrawBrightness(255, 255, 255);
      y += 50;
    }
    SetBlendMode(kBlendNone, 255);
    DrawTextWithFont(20, 420, "Ag\xE3\x81\x82\xE6\xBC\xA2", 0x40C0FF, font, 0x802000);
    Shown shown;
    shown.screen = kit::test::ReadBackBuffer();
    FlipScreen();
    shown.window = kit::test::ReadWindow();
    return shown;
  }
};

TEST_F(ScreenTextureTest, GivesTheCanvasPixels) {
  const Shown canvas = DrawFrame();
  Restart(true);
  const Shown texture = DrawFrame();
  ASSERT_EQ(canvas.screen.size(), 640u * 480u);
  ASSERT_EQ(canvas.window.size(), 640u * 480u);
  ASSERT_EQ(texture.screen.size(), canvas.screen.size());
  EXPECT_TRUE(texture.window == canvas.window);
  // The first few pixels that differ, if any.
  int shown = 0;
  for (size_t i = 0; i < canvas.screen.size() && shown < 5; ++i) {
    if (canvas.screen[i] == texture.screen[i]) continue;
    ++shown;
    ADD_FAILURE() << "at " << i % 640 << "," << i / 640 << std::hex << ": " << texture.screen[i]
                  << " in the texture, " << canvas.screen[i] << " on the canvas";
  }
}

}  // namespace
}  // namespace kit::testing
