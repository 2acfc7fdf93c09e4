// The cheap ways of upright unscaled draws on the SDL back end, read back
// from the software renderer: opaque pictures copied unblended, pictures of
// one colour filled, mirrored copies, blended pictures and glyphs blitted
// directly onto the screen surface and the clear left out under opaque
// pictures all give
// exactly the pixels SDL gives for the plain draws.
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

class CopyShortcutsTest : public SdlKitTest {
 protected:
  void TearDown() override {
    kit::test::SetCopyShortcuts(true);
    SdlKitTest::TearDown();
  }

  // The back buffer after `draw` with the copy shortcuts on or off.
  std::vector<uint32_t> Drawn(bool shortcuts, const std::function<void()>& draw) {
    kit::test::SetCopyShortcuts(shortcuts);
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
    draw();
    return kit::test::ReadBackBuffer();
  }

  // Whether `draw` gives the same pixels both ways; else where they differ.
  ::testing::AssertionResult SameBothWays(const std::function<void()>& draw) {
    const std::vector<uint32_t> plain = Drawn(false, draw);
    const std::vector<uint32_t> cheap = Drawn(true, draw);
    if (plain.size() != 640u * 480u || cheap.size() != plain.size()) {
      return ::testing::AssertionFailure() << "the back buffer was not read";
    }
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] != cheap[i]) {
        char text[96];
        std::snprintf(text, sizeof text, "at %zu,%zu: %08X with shortcuts, %08X without", i % 640,
                      i / 640, cheap[i], plain[i]);
        return ::testing::AssertionFailure() << text;
      }
    }
    return ::testing::AssertionSuccess();
  }

  // A cleared screen with `backdrop` drawn over it, then the blending and
  // brightness of the draws to come.
  void OverBackdrop(int backdrop, int mode, int value, const int (&bright)[3]) {
    ClearScreen();
    DrawImage(0, 0, backdrop, 1);
    SetBlendMode(mode, value);
    SetDrawBrightness(bright[0], bright[1], bright[2]);
  }

  // A picture of w x h whose pixels are colour(x, y).
  int Load(const std::string& name, int w, int h,
           const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> px;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) px.push_back(colour(x, y));
    }
    const int handle = LoadImageFile(WritePng(name, w, h, px).c_str());
    EXPECT_GT(handle, 0) << name;
    return handle;
  }
};

// Every channel value under every part of the screen, opaque.
uint32_t Backdrop(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>(y % 256) << 8 |
         static_cast<uint32_t>((x + 3 * y) % 256);
}

// Tells every way round from every other.
uint32_t Pattern(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x * 9 % 256) << 16 |
         static_cast<uint32_t>(y * 13 % 256) << 8 | static_cast<uint32_t>((x * y) % 256);
}

TEST_F(CopyShortcutsTest, UprightDrawsGiveTheSamePixels) {
  const int backdrop = Load("backdrop.png", 640, 480, Backdrop);
  const struct {
    const char* what;
    std::function<uint32_t(int, int)> colour;
  } pictures[] = {
      {"opaque", Pattern},
      {"opaque but one pixel", [](int x, int y) {
         return x == 5 && y == 7 ? 0xFE102030u : Pattern(x, y);
       }},
      {"white", [](int, int) { return 0xFFFFFFFFu; }},
      {"one colour", [](int, int) { return 0xFFC86410u; }},
      {"one colour but one pixel", [](int x, int y) {
         return x == 30 && y == 20 ? 0xFFC86411u : 0xFFC86410u;
       }},
      {"one colour, see-through", [](int, int) { return 0x80C86410u; }},
      {"soft", [](int x, int y) {
         return static_cast<uint32_t>((x * 7 + y * 3) % 256) << 24 | (Pattern(x, y) & 0xFFFFFF);
       }},
  };
  const struct {
    int mode, value;
  } blends[] = {{kBlendNone, 255}, {kBlendAlpha, 0},   {kBlendAlpha, 1},  {kBlendAlpha, 128},
                {kBlendAlpha, 255}, {kBlendAdd, 77}, {kBlendAdd, 255}};
  // Two tints in turn, so that a picture drawn in one is drawn in another next.
  const int brights[][3] = {{255, 255, 255}, {200, 90, 30}, {64, 64, 64}};
  for (const auto& picture : pictures) {
    const int image = Load(std::string(picture.what) + ".png", 48, 32, picture.colour);
    for (const auto& blend : blends) {
      for (const auto& bright : brights) {
        const auto draw = [&] {
          OverBackdrop(backdrop, blend.mode, blend.value, bright);
          for (int transparent = 0; transparent < 2; ++transparent) {
            const int top = 20 + 200 * transparent;
            DrawImage(20, top, image, transparent);
            DrawImage(-10, top, image, transparent);  // partly off the screen
            for (int flip = 0; flip < 4; ++flip) {
              const int x = 120 + 60 * flip;
              DrawImageRotated(x, top + 20, 1.0, 0.0, image, transparent, flip & 1, flip >> 1);
              DrawImageCellRotated(x, top + 70, 4, 3, 30, 20, 1.0, 0.0, image, transparent,
                                   flip & 1, flip >> 1);
              // The cell runs past the picture's right edge.
              DrawImageCellRotated(x, top + 110, 30, 3, 30, 20, 1.0, 0.0, image, transparent,
                                   flip & 1, flip >> 1);
              const int x1 = 400 + 60 * flip;
              DrawImageStretched((flip & 1) ? x1 + 48 : x1, (flip & 2) ? top + 32 : top,
                                 (flip & 1) ? x1 : x1 + 48, (flip & 2) ? top : top + 32, image,
                                 transparent);
            }
            DrawImageRotated(630, 470, 1.0, 0.0, image, transparent, 1, 0);  // a corner
          }
        };
        EXPECT_TRUE(SameBothWays(draw)) << picture.what << ", blend " << blend.mode << " "
                                        << blend.value << ", brightness " << bright[0];
      }
    }
  }
}

TEST_F(CopyShortcutsTest, BlendedDrawsPartlyOffEveryEdge) {
  const int backdrop = Load("backdrop.png", 640, 480, Backdrop);
  // Every alpha from clear to opaque, and colours that tell every way round.
  const int soft = Load("soft.png", 48, 32, [](int x, int y) {
    return static_cast<uint32_t>((x * 37 + y * 11) % 256) << 24 | (Pattern(x, y) & 0xFFFFFF);
  });
  const struct {
    int mode, value;
  } blends[] = {{kBlendNone, 255}, {kBlendAlpha, 255}, {kBlendAlpha, 100},
                {kBlendAdd, 255},  {kBlendAdd, 60}};
  const int brights[][3] = {{255, 255, 255}, {200, 90, 30}};
  const int font = MakeFont(20);
  // Top-left corners of the 48 x 32 picture: inside, across each edge and
  // corner, and with a single column or row left on the screen.
  const struct {
    int x, y;
  } places[] = {{300, 200}, {-20, 100}, {610, 100}, {300, -15}, {300, 460}, {-20, -15},
                {610, 460}, {-47, 300}, {639, 300}, {200, -31}, {200, 479}};
  for (const auto& blend : blends) {
    for (const auto& bright : brights) {
      const auto draw = [&] {
        OverBackdrop(backdrop, blend.mode, blend.value, bright);
        for (const auto& at : places) {
          for (int flip = 0; flip < 4; ++flip) {
            // Drawn over one another, so that each draw blends over the last.
            DrawImageRotated(at.x + 24, at.y + 16, 1.0, 0.0, soft, 1, flip & 1, flip >> 1);
            DrawImageCellRotated(at.x + 15 + flip, at.y + 10, 6, 5, 30, 20, 1.0, 0.0, soft, 1,
                                 flip & 1, flip >> 1);
          }
          DrawImage(at.x + 3, at.y + 2, soft, 1);
          // Text, edged and tinted, blends its glyphs the same way.
          DrawTextWithFont(at.x, at.y, "Ag\xE3\x81\x82\xE6\xBC\xA2", 0x40C0FF, font, 0x802000);
        }
      };
      EXPECT_TRUE(SameBothWays(draw)) << "blend " << blend.mode << " " << blend.value
                                      << ", brightness " << bright[0];
    }
  }
}

TEST_F(CopyShortcutsTest, TheClearHoldsWhereNothingOpaqueCovers) {
  const int field = Load("field.png", 640, 480, Pattern);
  const int tall = Load("tall.png", 100, 480, Pattern);
  const int wide = Load("wide.png", 640, 100, Pattern);
  const int middle = Load("middle.png", 100, 100, Pattern);
  const int soft = Load("soft.png", 640, 480, [](int x, int y) {
    return 0x80000000u | (Pattern(x, y) & 0xFFFFFF);
  });
  const struct {
    const char* what;
    std::function<void()> draws;
  } frames[] = {
      {"nothing", [] {}},
      {"the field in two parts", [&] {
         DrawImageRotated(320 - 213, 240, 1.0, 0.0, field, 1, 0);
         DrawImageRotated(960 - 213, 240, 1.0, 0.0, field, 1, 0);
       }},
      {"one part only", [&] { DrawImageRotated(320 - 213, 240, 1.0, 0.0, field, 1, 0); }},
      {"the field in two parts on 4-pixel boundaries", [&] {
         DrawImageRotated(320 - 216, 240, 1.0, 0.0, field, 1, 0);
         DrawImageRotated(960 - 216, 240, 1.0, 0.0, field, 1, 0);
       }},
      {"cells on 4-pixel boundaries, partly off the screen", [&] {
         DrawImageCellRotated(48, 60, 8, 4, 96, 100, 1.0, 0.0, field, 1, 0, 0);
         DrawImageCellRotated(320, -20, 12, 0, 200, 120, 1.0, 0.0, field, 1, 0, 0);
         DrawImageCellRotated(601, 400, 5, 3, 80, 80, 1.0, 0.0, field, 1, 0, 0);
       }},
      {"sides from every edge", [&] {
         DrawImage(-20, 0, tall, 1);
         DrawImage(560, 0, tall, 1);
         DrawImage(0, -30, wide, 1);
         DrawImage(0, 400, wide, 1);
         DrawImage(300, 200, middle, 1);
       }},
      {"an opaque picture in the middle, then one with alpha", [&] {
         DrawImage(300, 200, middle, 1);
         DrawImage(0, 0, soft, 1);
       }},
      {"only see-through", [&] { DrawImage(0, 0, soft, 1); }},
      {"blended, not covering", [&] {
         SetBlendMode(kBlendAlpha, 128);
         DrawImage(0, 0, field, 1);
       }},
      {"tinted", [&] {
         SetDrawBrightness(100, 200, 50);
         DrawImage(0, 0, tall, 1);
         DrawImage(100, 0, field, 1);
       }},
      {"text after a part", [&] {
         DrawImage(0, 0, tall, 1);
         DrawTextWithFont(150, 100, "ABC", 0xFFFFFF, MakeFont(16), 0x0000FF);
       }},
  };
  for (const auto& frame : frames) {
    // A picture left from the last frame, then the clear.
    const auto draw = [&] {
      DrawImage(0, 0, field, 1);
      ClearScreen();
      frame.draws();
    };
    EXPECT_TRUE(SameBothWays(draw)) << frame.what;
  }
}

TEST_F(CopyShortcutsTest, AMirroredScreenImageShowsItsLatestCapture) {
  const int field = Load("field.png", 640, 480, Backdrop);
  const int other = Load("other.png", 48, 32, Pattern);
  const int shot = MakeScreenImage(48, 32, 0);
  ASSERT_GT(shot, 0);
  const auto draw = [&] {
    ClearScreen();
    DrawImage(0, 0, field, 1);
    ASSERT_EQ(CaptureScreen(0, 0, 48, 32, shot, 0), 0);
    DrawImageRotated(200, 100, 1.0, 0.0, shot, 1, 1, 0);
    // The screen image is filled again: a mirrored draw shows the new
    // pixels, not those of the first capture.
    DrawImage(0, 0, other, 1);
    ASSERT_EQ(CaptureScreen(0, 0, 48, 32, shot, 0), 0);
    DrawImageRotated(200, 200, 1.0, 0.0, shot, 1, 1, 0);
    DrawImageStretched(348, 300, 300, 332, shot, 1);
  };
  EXPECT_TRUE(SameBothWays(draw));
}

// A capture that fills its screen image is drawn the cheap ways too (the
// game-over screen, dimmed, every frame): in each state, frame after frame
// (the third draw in a tint comes from pixels tinted once), after captures
// with and without see-through pixels, and nothing made from an earlier
// capture shows after a new one.
TEST_F(CopyShortcutsTest, AWholeCaptureDrawsAsSdlDrawsIt) {
  const int field = Load("field.png", 640, 480, Backdrop);
  const int soft = Load("soft.png", 48, 32, [](int x, int y) {
    return static_cast<uint32_t>((x * 37 + y * 11) % 256) << 24 | (Pattern(x, y) & 0xFFFFFF);
  });
  const int other = Load("other.png", 640, 480, Pattern);
  const int shot = MakeScreenImage(640, 480, 0);
  ASSERT_GT(shot, 0);
  const struct {
    int mode, value;
  } blends[] = {{kBlendNone, 255}, {kBlendAlpha, 128}, {kBlendAdd, 200}};
  const int brights[][3] = {{128, 128, 128}, {255, 255, 255}, {200, 90, 30}};
  for (const auto& blend : blends) {
    for (const auto& bright : brights) {
      const auto draw = [&] {
        // An opaque capture, one with pixels that are not opaque (copied as
        // they are), and another opaque one, whose frames are compared.
        for (const int picture : {field, soft, other}) {
          SetBlendMode(kBlendNone, 255);
          SetDrawBrightness(255, 255, 255);
          ClearScreen();
          DrawImage(0, 0, picture == soft ? field : picture, 1);
          if (picture == soft) DrawImage(100, 100, soft, 0);
          ASSERT_EQ(CaptureScreen(0, 0, 640, 480, shot, 0), 0);
          for (int frame = 0; frame < 3; ++frame) {
            OverBackdrop(field, blend.mode, blend.value, bright);
            DrawImage(0, 0, shot, 1);
            DrawImageRotated(320, 240, 0.5, 0.3, shot, 1, 0, 0);
          }
        }
      };
      EXPECT_TRUE(SameBothWays(draw)) << "blend " << blend.mode << " " << blend.value
                                      << ", brightness " << bright[0];
    }
  }
}

TEST_F(CopyShortcutsTest, TheScreenReadAfterAClearIsBlack) {
  const int field = Load("field.png", 640, 480, Pattern);
  ASSERT_GT(field, 0);
  const int image = MakeScreenImage(640, 480, 0);
  ASSERT_GT(image, 0);
  DrawImage(0, 0, field, 1);
  ClearScreen();
  ASSERT_EQ(CaptureScreen(0, 0, 640, 480, image, 0), 0);
  for (uint32_t p : kit::test::ReadImage(image)) ASSERT_EQ(p, 0xFF000000u);
  DrawImage(0, 0, field, 1);
  ClearScreen();
  ASSERT_EQ(FlipScreen(), 0);
  Read();
  EXPECT_TRUE(AllBlack());
}

}  // namespace
}  // namespace kit::testing
