// The draw shortcuts of the SDL back end, read back from the software
// renderer: draws wholly off the screen are skipped without changing a pixel,
// and large turned or scaled draws drawn the cheap way look as SDL draws them.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;

class DrawShortcutsTest : public SdlKitTest {
 protected:
  void TearDown() override {
    kit::test::SetDrawShortcuts(true, true);
    SdlKitTest::TearDown();
  }

  // The back buffer after `draw` on a cleared screen, with the given
  // shortcuts.
  std::vector<uint32_t> Drawn(bool skipOffscreen, bool largeDraws,
                              const std::function<void()>& draw) {
    kit::test::SetDrawShortcuts(skipOffscreen, largeDraws);
    ClearScreen();
    draw();
    return kit::test::ReadBackBuffer();
  }
};

bool AnyLit(const std::vector<uint32_t>& pixels) {
  for (uint32_t p : pixels) {
    if ((p & 0xFFFFFF) != 0) return true;
  }
  return false;
}

// Half the width and height of the bounds of a w x h picture turned and
// scaled about its centre.
void HalfBounds(int w, int h, double scale, double angle, double* hx, double* hy) {
  const double c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
  *hx = (w * c + h * s) * scale / 2.0;
  *hy = (w * s + h * c) * scale / 2.0;
}

TEST_F(DrawShortcutsTest, SkippingDrawsOffTheScreenChangesNoPixel) {
  // Opaque and sharp-edged, so that any pixel SDL would draw shows.
  const int image = LoadImageFile(WriteSolidPng("bar.png", 24, 10, 0xFFFF4020).c_str());
  ASSERT_GT(image, 0);
  const double angles[] = {0.0, 0.3, 1.0, kPi / 2, 2.5};
  const double scales[] = {1.0, 0.5, 2.5};
  int drawnCases = 0, skippedCases = 0;
  for (int edge = 0; edge < 4; ++edge) {
    for (double angle : angles) {
      for (double scale : scales) {
        double hx = 0.0, hy = 0.0;
        HalfBounds(24, 10, scale, angle, &hx, &hy);
        for (int shift = -2; shift <= 2; ++shift) {
          // The centre that puts the bounds' inner side `shift` pixels onto
          // the screen past the edge (left, right, top, bottom).
          int cx = 320, cy = 240;
          if (edge == 0) cx = static_cast<int>(std::lround(-hx + shift));
          if (edge == 1) cx = static_cast<int>(std::lround(640 + hx - shift));
          if (edge == 2) cy = static_cast<int>(std::lround(-hy + shift));
          if (edge == 3) cy = static_cast<int>(std::lround(480 + hy - shift));
          for (int flip = 0; flip < 2; ++flip) {
            const auto draw = [&] {
              EXPECT_EQ(DrawImageRotated(cx, cy, scale, angle, image, 1, flip, flip), 0);
              EXPECT_EQ(DrawImageCellRotated(cx, cy, 4, 2, 16, 6, scale, angle, image, 1, flip), 0);
            };
            const std::vector<uint32_t> skipping = Drawn(true, false, draw);
            ASSERT_EQ(skipping, Drawn(false, false, draw))
                << "edge " << edge << " angle " << angle << " scale " << scale << " shift "
                << shift << " flip " << flip;
            (AnyLit(skipping) ? drawnCases : skippedCases)++;
          }
        }
      }
    }
  }
  // The table reaches both sides of the edge.
  EXPECT_GT(drawnCases, 0);
  EXPECT_GT(skippedCases, 0);
}

TEST_F(DrawShortcutsTest, PlainStretchedAndTextDrawsAtTheEdges) {
  const int image = LoadImageFile(WriteSolidPng("block.png", 8, 8, 0xFF20C040).c_str());
  const int font = MakeFont(16);
  ASSERT_GT(image, 0);
  ASSERT_GT(font, 0);
  const struct {
    int x, y;
    bool lit;  // whether anything of it is on the screen
  } places[] = {{-8, 100, false}, {-7, 100, true},  {640, 100, false}, {639, 100, true},
                {100, -8, false}, {100, -7, true},  {100, 480, false}, {100, 479, true},
                {-8, -8, false},  {639, 479, true}, {-500, 900, false}};
  for (const auto& at : places) {
    const std::string where = std::to_string(at.x) + "," + std::to_string(at.y);
    const auto plain = [&] { EXPECT_EQ(DrawImage(at.x, at.y, image, 1), 0); };
    const auto stretched = [&] {
      EXPECT_EQ(DrawImageStretched(at.x + 8, at.y + 8, at.x, at.y, image, 1), 0);
    };
    const auto text = [&] {
      EXPECT_EQ(DrawTextWithFont(at.x - 600, at.y - 10, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0xFFFFFF,
                                 font, 0x0000FF),
                0);
    };
    for (const auto& draw : {std::function<void()>(plain), std::function<void()>(stretched)}) {
      const std::vector<uint32_t> skipping = Drawn(true, true, draw);
      EXPECT_EQ(skipping, Drawn(false, true, draw)) << where;
      EXPECT_EQ(AnyLit(skipping), at.lit) << where;
    }
    EXPECT_EQ(Drawn(true, true, text), Drawn(false, true, text)) << where;
  }
}

}  // namespace
}  // namespace kit::testing
