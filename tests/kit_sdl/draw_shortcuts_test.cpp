// The draw shortcuts of the SDL back end, read back from the software
// renderer: draws wholly off the screen are skipped without changing a pixel,
// and large turned or scaled draws drawn the cheap way look as SDL draws them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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
                << "edge " << edge << " angle " << angle << " scale " << scale << " shift " << shift
                << " flip " << flip;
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

TEST_F(DrawShortcutsTest, ScalesBeyondAFloatDrawAsSdlDrawsThem) {
  const int image = LoadImageFile(WriteSolidPng("block.png", 64, 64, 0xFF20C040).c_str());
  ASSERT_GT(image, 0);
  // Sizes that a float holds only as infinity.
  for (double scale : {1e300, std::numeric_limits<double>::infinity()}) {
    for (double angle : {0.0, 0.5}) {
      const auto draw = [&] {
        EXPECT_EQ(DrawImageRotated(320, 240, scale, angle, image, 1, 0, 0), 0);
        EXPECT_EQ(DrawImageCellRotated(320, 240, 8, 8, 40, 40, scale, angle, image, 1, 1, 0), 0);
      };
      EXPECT_EQ(Drawn(true, true, draw), Drawn(true, false, draw))
          << "scale " << scale << " angle " << angle;
    }
  }
}

// Arguments that no picture can be drawn with draw nothing and succeed, as a
// draw wholly off the screen does: an angle whose degrees overflow a double,
// and corners further apart than an int counts.
TEST_F(DrawShortcutsTest, ImpossibleArgumentsDrawNothing) {
  const int image = LoadImageFile(WriteSolidPng("block.png", 64, 64, 0xFF20C040).c_str());
  ASSERT_GT(image, 0);
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::function<int()> draw;
  } cases[] = {
      {"a NaN angle", [&] { return DrawImageRotated(320, 240, 2.0, nan, image, 1, 0); }},
      {"an angle past the degrees a double holds",
       [&] { return DrawImageRotated(320, 240, 2.0, 3.2e306, image, 1, 0); }},
      {"a cell at a negative such angle",
       [&] { return DrawImageCellRotated(320, 240, 8, 8, 40, 40, 1.0, -1e308, image, 1, 0); }},
      {"corners 2^31 + 1 apart, the right one on the screen",
       [&] { return DrawImageStretched(kLeast + 1000, 0, 1001, 480, image, 1); }},
      {"corners across every int",
       [&] { return DrawImageStretched(kLeast, 0, kMost, 480, image, 1); }},
      {"corners 2^31 apart, reversed",
       [&] { return DrawImageStretched(0, 480, kLeast, 0, image, 1); }},
      {"corners 4e9 apart in height",
       [&] { return DrawImageStretched(0, -2000000000, 640, 2000000000, image, 1); }},
  };
  for (const auto& c : cases) {
    ClearScreen();
    EXPECT_EQ(c.draw(), 0) << c.what;
    Read();
    EXPECT_TRUE(AllBlack()) << c.what;
  }
}

// A smooth picture, as the game's glows are, that tells every way round from
// every other: red grows along it, green across it and blue along its
// diagonal; its alpha fades towards the long edges.
std::vector<uint32_t> TestPicture(int w, int h) {
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t r = 255 * x / (w - 1);
      const uint32_t g = 255 * y / (h - 1);
      const uint32_t b = 255 * (x * h + y * w) / (2 * w * h);
      const int fromEdge = std::min(y, h - 1 - y);
      const uint32_t a = std::min(255, 48 + 4 * 255 * fromEdge / h);
      px.push_back(a << 24 | r << 16 | g << 8 | b);
    }
  }
  return px;
}

// How different two pictures look: the mean difference per channel (0..255)
// between the average colours of 4x4 blocks, over the blocks that either
// picture changed from the background. Averaging over blocks lets the
// pictures differ in how they sample a pixel or where they round an edge to,
// but not in colour, blending or which way round a picture is drawn.
double LookDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                      uint32_t background) {
  constexpr int kBlock = 4;
  double sum = 0.0;
  long touched = 0;
  for (int by = 0; by < 480; by += kBlock) {
    for (int bx = 0; bx < 640; bx += kBlock) {
      int total[2][3] = {};
      bool changed = false;
      for (int y = by; y < by + kBlock; ++y) {
        for (int x = bx; x < bx + kBlock; ++x) {
          const size_t i = static_cast<size_t>(y) * 640 + x;
          changed = changed || a[i] != background || b[i] != background;
          for (int c = 0; c < 3; ++c) {
            total[0][c] += static_cast<int>((a[i] >> (16 - 8 * c)) & 0xFF);
            total[1][c] += static_cast<int>((b[i] >> (16 - 8 * c)) & 0xFF);
          }
        }
      }
      if (!changed) continue;
      ++touched;
      for (int c = 0; c < 3; ++c)
        sum += std::abs(total[0][c] - total[1][c]) / double(kBlock * kBlock);
    }
  }
  return touched == 0 ? 0.0 : sum / (3.0 * touched);
}

constexpr uint32_t kBackground = 0xFF505050;
// The most two pictures may differ by LookDifference and still look the
// same. A picture the wrong way round, blended or tinted wrongly differs by
// more than twice this; the cheap ways differ only where they round an edge
// or sample a pixel (SDL's own turned draws lie up to a pixel off and edge an
// opaque draw with a black fringe).
constexpr double kSameToTheEye = 10.0;

struct LargeDraw {
  const char* what;
  bool ray;  // the 1600x32 picture, else the 64x64 one
  int cx, cy;
  double scale, angle;
  int mode, value;
  int bright[3];
  int transparent, flipX, flipY;
  bool cell = false;  // a cell of the picture rather than all of it
};

TEST_F(DrawShortcutsTest, LargeDrawsLookAsSdlDrawsThem) {
  const int ray = LoadImageFile(WritePng("ray.png", 1600, 32, TestPicture(1600, 32)).c_str());
  const int burst = LoadImageFile(WritePng("burst.png", 64, 64, TestPicture(64, 64)).c_str());
  const int grey = LoadImageFile(WriteSolidPng("grey.png", 640, 480, kBackground).c_str());
  ASSERT_GT(ray, 0);
  ASSERT_GT(burst, 0);
  ASSERT_GT(grey, 0);
  const LargeDraw draws[] = {
      {"ray through the centre", true, 320, 240, 1.0, kPi / 6, 1, 255, {255, 255, 255}, 1, 0, 0},
      {"ray, opaque", true, 320, 240, 1.0, 0.4, 0, 255, {255, 255, 255}, 0, 0, 0},
      {"ray, half alpha", true, 200, 100, 1.0, -0.7, 1, 128, {255, 255, 255}, 1, 0, 0},
      {"ray, additive", true, 320, 240, 1.0, 2.0, 2, 200, {255, 255, 255}, 1, 0, 0},
      {"ray, dimmed", true, 320, 240, 1.0, kPi / 6, 1, 255, {255, 128, 40}, 1, 0, 0},
      {"ray, mirrored", true, 320, 240, 1.0, kPi / 6, 1, 255, {255, 255, 255}, 1, 1, 0},
      {"ray, upside down", true, 320, 240, 1.0, kPi / 6, 1, 255, {255, 255, 255}, 1, 0, 1},
      {"ray, shrunk", true, 600, 400, 0.7, 1.2, 1, 255, {255, 255, 255}, 1, 1, 1},
      {"ray, a cell of it", true, 320, 240, 1.0, 0.9, 1, 255, {255, 255, 255}, 1, 1, 0, true},
      {"burst, additive", false, 320, 240, 20.0, 0.0, 2, 255, {255, 255, 255}, 1, 0, 0},
      {"burst, alpha", false, 320, 240, 13.3, 0.0, 1, 180, {200, 255, 100}, 1, 0, 0},
      {"burst, off centre", false, 100, 420, 9.7, 0.0, 1, 255, {255, 255, 255}, 1, 1, 0},
      {"burst, upside down", false, 500, 60, 11.0, 0.0, 1, 255, {255, 255, 255}, 1, 0, 1},
      {"burst, opaque", false, 320, 240, 20.0, 0.0, 0, 255, {255, 255, 255}, 0, 1, 1},
      {"burst, a cell of it", false, 320, 240, 30.0, 0.0, 1, 255, {255, 255, 255}, 1, 0, 1, true},
      {"burst, a fifth hidden", false, 330, 250, 9.0, 0.0, 1, 200, {255, 255, 255}, 1, 0, 0},
      {"burst, its edge hidden", false, 320, 240, 8.5, 0.0, 2, 255, {255, 255, 255}, 1, 1, 0},
  };
  std::vector<std::vector<uint32_t>> sdlDrawn;
  for (const LargeDraw& d : draws) {
    const auto draw = [&] {
      SetBlendMode(kBlendNone, 255);
      SetDrawBrightness(255, 255, 255);
      DrawImage(0, 0, grey, 1);
      SetBlendMode(d.mode, d.value);
      SetDrawBrightness(d.bright[0], d.bright[1], d.bright[2]);
      const int image = d.ray ? ray : burst;
      if (d.cell) {
        // The middle of the picture, from a sixth to five sixths along.
        const int w = d.ray ? 1600 : 64, h = d.ray ? 32 : 64;
        EXPECT_EQ(DrawImageCellRotated(d.cx, d.cy, w / 6, h / 4, w * 2 / 3, h / 2, d.scale, d.angle,
                                       image, d.transparent, d.flipX, d.flipY),
                  0);
      } else {
        EXPECT_EQ(
            DrawImageRotated(d.cx, d.cy, d.scale, d.angle, image, d.transparent, d.flipX, d.flipY),
            0);
      }
    };
    const std::vector<uint32_t> cheap = Drawn(true, true, draw);
    sdlDrawn.push_back(Drawn(true, false, draw));
    EXPECT_LT(LookDifference(cheap, sdlDrawn.back(), kBackground), kSameToTheEye) << d.what;
  }
  // The measure tells the first ray from its dimmed, mirrored and upside-down
  // forms.
  for (size_t other : {4u, 5u, 6u}) {
    EXPECT_GT(LookDifference(sdlDrawn[0], sdlDrawn[other], kBackground), 2 * kSameToTheEye)
        << draws[other].what;
  }
}

TEST_F(DrawShortcutsTest, LargeStretchedDrawsLookAsSdlDrawsThem) {
  const int burst = LoadImageFile(WritePng("burst.png", 64, 64, TestPicture(64, 64)).c_str());
  ASSERT_GT(burst, 0);
  const struct {
    int x1, y1, x2, y2;
  } corners[] = {{-300, -200, 500, 1000}, {900, -50, -700, 420}, {600, 900, 100, -600},
                 {-50, -40, 600, 500}};
  for (const auto& c : corners) {
    const auto draw = [&] {
      SetBlendMode(kBlendAlpha, 200);
      EXPECT_EQ(DrawImageStretched(c.x1, c.y1, c.x2, c.y2, burst, 1), 0);
    };
    const std::vector<uint32_t> cheap = Drawn(true, true, draw);
    EXPECT_LT(LookDifference(cheap, Drawn(true, false, draw), 0xFF000000), kSameToTheEye)
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

}  // namespace
}  // namespace kit::testing
