// Image drawing on the SDL back end, read back from the software renderer.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

// Opaque ARGB colours; the screen is cleared to opaque black, 0xFF000000, which the exact checks
// below compare against.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

using ImagesTest = SdlKitTest;

// One draw of a 4x4 image over opaque grey 0x646464, with the expected RGB at an inside pixel. As
// the cases show, mode 0 draws by the image's own alpha, mode 1 blends by alpha times `value`, and
// mode 2 adds. Brightness scales each channel.
struct BlendCase {
  int mode;
  int value;
  int bright[3];
  uint32_t src;  // ARGB of the drawn image
  uint32_t expected;
};

// Worked examples over grey 100: mode 1 at 128 gives red 192*128/255 + 100*127/255, about 146
// (0x91 within NearColour). Mode 2 at 255 gives 100+192, which saturates to 0xFF. Brightness 128
// halves 0xC0 to 0x60.
TEST_F(ImagesTest, BlendModesAndBrightnessOverGrey) {
  const BlendCase cases[] = {
      {0, 255, {255, 255, 255}, 0xFFC08040, 0xC08040},
      {0, 100, {255, 255, 255}, 0xFFC08040, 0xC08040},  // mode 0 ignores the value
      {0, 255, {255, 255, 255}, 0x80C08040, 0x927252},  // the image's own alpha
      {1, 128, {255, 255, 255}, 0xFFC08040, 0x917151},
      {1, 0, {255, 255, 255}, 0xFFC08040, 0x646464},
      {1, 128, {255, 255, 255}, 0x80C08040, 0x7B6B5B},  // image alpha times value
      {2, 128, {255, 255, 255}, 0xFFC08040, 0xC4A484},
      {2, 255, {255, 255, 255}, 0xFFC08040, 0xFFE4A4},  // additive saturates
      {0, 255, {128, 128, 128}, 0xFFC08040, 0x604020},
      {0, 255, {255, 0, 128}, 0xFFC08040, 0xC00020},
      {2, 255, {128, 128, 128}, 0xFFC08040, 0xC4A484},
      {1, 128, {128, 128, 128}, 0xFFC08040, 0x625242},
  };
  const int grey = LoadImageFile(WriteSolidPng("grey.png", 4, 4, 0xFF646464).c_str());
  ASSERT_GT(grey, 0);
  int n = 0;
  for (const BlendCase& c : cases) {
    const int image = LoadImageFile(WriteSolidPng("src" + std::to_string(n++) + ".png", 4, 4, c.src).c_str());
    ASSERT_GT(image, 0);
    // Reset to plain drawing before the grey goes down, or the last case's mode and brightness
    // would tint the background. The opaque grey also covers the previous case's image at the same
    // spot.
    SetBlendMode(0, 255);
    SetDrawBrightness(255, 255, 255);
    DrawImage(10, 10, grey, 1);
    SetBlendMode(c.mode, c.value);
    SetDrawBrightness(c.bright[0], c.bright[1], c.bright[2]);
    DrawImage(10, 10, image, 1);
    Read();
    EXPECT_TRUE(NearColour(At(11, 11), c.expected))
        << "mode " << c.mode << " value " << c.value << " brightness " << c.bright[0] << ","
        << c.bright[1] << "," << c.bright[2] << " src " << std::hex << c.src;
    // Frees each case's image so one handle per case is not kept for the rest of the test.
    DeleteImage(image);
  }
}

// DrawImageRotated takes (x, y) as the centre. With width 4 and height 6 the left edge is 100 -
// 4/2 = 98 and the top is 50 - 6/2 = 47, so exactly x 98..101 and y 47..52 are red inside the
// scanned 10x10 window.
TEST_F(ImagesTest, UnscaledDrawIsCentredOnWholePixels) {
  const int image = LoadImageFile(WriteSolidPng("red.png", 4, 6, kRed).c_str());
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 6);
  ASSERT_EQ(DrawImageRotated(100, 50, 1.0, 0.0, image, 1, 0), 0);
  Read();
  // Covers x 98..101, y 47..52 exactly.
  for (int y = 45; y < 55; ++y) {
    for (int x = 95; x < 105; ++x) {
      const bool inside = x >= 98 && x <= 101 && y >= 47 && y <= 52;
      // Only RGB is compared, so the alpha byte of the read-back pixel does not matter.
      EXPECT_EQ(At(x, y) & 0xFFFFFF, inside ? 0xFF0000u : 0u) << x << "," << y;
    }
  }
}

// An 8x2 bar, red on the left half and green on the right.
std::vector<uint32_t> Bar() {
  std::vector<uint32_t> px;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) px.push_back(x < 4 ? kRed : kGreen);
  }
  return px;
}

// The thresholds leave room for the blending that sampling a rotated image can put at the edges of
// the bar.
bool IsRed(uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60; }
bool IsGreen(uint32_t p) { return ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) < 60; }

// A quarter turn makes the 8x2 bar 2 wide and 8 tall about (100, 100). The red half lands above
// the centre and the green half below it.
TEST_F(ImagesTest, RotationTurnsClockwiseAboutTheCentre) {
  const int bar = LoadImageFile(WritePng("bar.png", 8, 2, Bar()).c_str());
  ASSERT_EQ(DrawImageRotated(100, 100, 1.0, 3.14159265358979 / 2, bar, 1, 0), 0);
  Read();
  // Turned clockwise, the left (red) half points up.
  EXPECT_TRUE(IsRed(At(100, 97))) << std::hex << At(100, 97);
  EXPECT_TRUE(IsGreen(At(100, 102))) << std::hex << At(100, 102);
  EXPECT_EQ(At(95, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(104, 100) & 0xFFFFFF, 0u);
}

// At scale 2 the 8x2 bar becomes 16x4 centred on (100, 100), so x 92..107 and y 98..101. The
// mirrored draw at (100, 200) keeps its size, covering x 96..103, with its halves swapped.
TEST_F(ImagesTest, ScaleAndMirrorAboutTheCentre) {
  const int bar = LoadImageFile(WritePng("bar.png", 8, 2, Bar()).c_str());
  ASSERT_EQ(DrawImageRotated(100, 100, 2.0, 0.0, bar, 1, 0), 0);
  ASSERT_EQ(DrawImageRotated(100, 200, 1.0, 0.0, bar, 1, 1), 0);
  Read();
  // Scale 2: 16x4 from (92, 98).
  EXPECT_TRUE(IsRed(At(92, 98)));
  EXPECT_TRUE(IsGreen(At(107, 101)));
  EXPECT_EQ(At(91, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(108, 100) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(100, 97) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(100, 102) & 0xFFFFFF, 0u);
  // Mirrored: green on the left.
  EXPECT_EQ(At(96, 199), kGreen);
  EXPECT_EQ(At(103, 199), kRed);
}

// Each cell is drawn centred at (50, 50), covering 48..51 both ways. The exact compare checks both
// that only that cell's colour is taken and that the rest of the screen stays opaque black.
TEST_F(ImagesTest, CellCutFromASheet) {
  // A 2x2 sheet of 4x4 cells: red, green / blue, white.
  std::vector<uint32_t> sheet;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) sheet.push_back(y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
  }
  const int image = LoadImageFile(WritePng("sheet.png", 8, 8, sheet).c_str());
  const struct {
    int srcX, srcY;
    uint32_t colour;
  } cells[] = {{0, 0, kRed}, {4, 0, kGreen}, {0, 4, kBlue}, {4, 4, kWhite}};
  for (const auto& cell : cells) {
    // Cleared for each cell so a wrong draw cannot pass by showing the previous cell's pixels.
    ClearScreen();
    ASSERT_EQ(DrawImageCellRotated(50, 50, cell.srcX, cell.srcY, 4, 4, 1.0, 0.0, image, 1, 0), 0);
    Read();
    for (int y = 46; y < 54; ++y) {
      for (int x = 46; x < 54; ++x) {
        const bool inside = x >= 48 && x < 52 && y >= 48 && y < 52;
        EXPECT_EQ(At(x, y), inside ? cell.colour : 0xFF000000u)
            << "cell " << cell.srcX << "," << cell.srcY << " at " << x << "," << y;
      }
    }
  }
}

// Corners (10,10)-(30,30) fill pixels 10..29: the second corner is exclusive. Each source pixel
// becomes a 10x10 square. A first corner right of or below the second flips the image on that
// axis.
TEST_F(ImagesTest, StretchedDrawMirrorsReversedCorners) {
  // 2x2: red, green / blue, white.
  const int image = LoadImageFile(WritePng("quad.png", 2, 2, {kRed, kGreen, kBlue, kWhite}).c_str());
  const struct {
    int x1, y1, x2, y2;
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {10, 10, 30, 30, kRed, kGreen, kBlue, kWhite},
      {30, 10, 10, 30, kGreen, kRed, kWhite, kBlue},  // reversed x: mirrored
      {10, 30, 30, 10, kBlue, kWhite, kRed, kGreen},  // reversed y: upside down
      {30, 30, 10, 10, kWhite, kBlue, kGreen, kRed},
  };
  for (const auto& c : cases) {
    ClearScreen();
    ASSERT_EQ(DrawImageStretched(c.x1, c.y1, c.x2, c.y2, image, 1), 0);
    Read();
    const std::string where = std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" +
                              std::to_string(c.x2) + "," + std::to_string(c.y2);
    EXPECT_EQ(At(10, 10), c.topLeft) << where;
    EXPECT_EQ(At(29, 10), c.topRight) << where;
    EXPECT_EQ(At(10, 29), c.bottomLeft) << where;
    EXPECT_EQ(At(29, 29), c.bottomRight) << where;
    EXPECT_EQ(At(9, 9) & 0xFFFFFF, 0u) << where;
    EXPECT_EQ(At(30, 30) & 0xFFFFFF, 0u) << where;
  }
  // No width: nothing is drawn.
  ClearScreen();
  // Equal x corners give zero width. The call still returns 0 but draws nothing.
  EXPECT_EQ(DrawImageStretched(20, 10, 20, 30, image, 1), 0);
  Read();
  EXPECT_TRUE(AllBlack());
}

// DrawImage at (0, 0) places the image's top-left there, so (3, 3) is its last pixel. Two flips
// leave it in place, and only ClearScreen empties the buffer.
TEST_F(ImagesTest, BackBufferPersistsAcrossFlips) {
  const int image = LoadImageFile(WriteSolidPng("red.png", 4, 4, kRed).c_str());
  DrawImage(0, 0, image, 1);
  ASSERT_EQ(FlipScreen(), 0);
  ASSERT_EQ(FlipScreen(), 0);
  Read();
  EXPECT_EQ(At(3, 3), kRed);
  ASSERT_EQ(ClearScreen(), 0);
  Read();
  EXPECT_TRUE(AllBlack());
}

// Red fills the screen's top-left 4x4 and green its bottom-right 4x4, so their enlarged copies
// mark where the screen lies in the window.
TEST_F(ImagesTest, FlipShowsTheScreenInTheWindow) {
  const int red = LoadImageFile(WriteSolidPng("red.png", 4, 4, kRed).c_str());
  const int green = LoadImageFile(WriteSolidPng("green.png", 4, 4, kGreen).c_str());
  DrawImage(0, 0, red, 1);
  DrawImage(636, 476, green, 1);
  struct Case {
    int windowW, windowH;
    SDL_Rect box;  // where the screen lies in the window, letterboxed
  };
  // As it is, with bars at the sides, twice as large (full screen on a
  // 1280 x 1024 display), 2.25 times (a full-HD one), and as it is again.
  const Case cases[] = {{640, 480, {0, 0, 640, 480}},       {1280, 480, {320, 0, 640, 480}},
                        {1280, 960, {0, 0, 1280, 960}},     {1280, 1024, {0, 32, 1280, 960}},
                        {1920, 1080, {240, 0, 1440, 1080}}, {640, 480, {0, 0, 640, 480}}};
  for (const Case& c : cases) {
    kit::test::ResizeWindow(c.windowW, c.windowH);
    // Two frames: the bars are drawn once for a new size and must stay.
    ASSERT_EQ(FlipScreen(), 0);
    ASSERT_EQ(FlipScreen(), 0);
    int w = 0, h = 0;
    const std::vector<uint32_t> shown = kit::test::ReadWindow(&w, &h);
    ASSERT_EQ(w, c.windowW);
    ASSERT_EQ(h, c.windowH);
    const auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * w + x]; };
    const std::string where = std::to_string(c.windowW) + "x" + std::to_string(c.windowH);
    const SDL_Rect& box = c.box;
    const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
    // The corner squares, enlarged with the screen, and the black between.
    const int corner = 4 * box.w / 640;
    // Window pixels are compared with a zero top byte.
    EXPECT_EQ(at(box.x, box.y), 0xFF0000u) << where;
    EXPECT_EQ(at(box.x + corner - 2, box.y + corner - 2), 0xFF0000u) << where;
    EXPECT_EQ(at(right, bottom), 0x00FF00u) << where;
    EXPECT_EQ(at(right - corner + 2, bottom - corner + 2), 0x00FF00u) << where;
    EXPECT_EQ(at(box.x + box.w / 2, box.y + box.h / 2), 0u) << where;
    // The bars.
    if (box.x > 0) {
      EXPECT_EQ(at(box.x - 1, box.y), 0u) << where;
      EXPECT_EQ(at(right + 1, bottom), 0u) << where;
    }
    if (box.y > 0) {
      EXPECT_EQ(at(box.x, box.y - 1), 0u) << where;
      EXPECT_EQ(at(right, bottom + 1), 0u) << where;
    }
  }
}

TEST_F(ImagesTest, CaptureAndScreenshot) {
  const int image = LoadImageFile(WriteSolidPng("green.png", 4, 4, kGreen).c_str());
  // The 4x4 green covers 600..603 by 400..403, so index 401*640 + 601 of the capture is green
  // while (0, 0) stays opaque black.
  DrawImage(600, 400, image, 1);
  const int screen = MakeScreenImage(640, 480, 0);
  ASSERT_GT(screen, 0);
  ASSERT_EQ(CaptureScreen(0, 0, 640, 480, screen, 1), 0);
  int w = 0, h = 0;
  const std::vector<uint32_t> captured = kit::test::ReadImage(screen, &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  EXPECT_EQ(captured[401 * 640 + 601], kGreen);
  EXPECT_EQ(captured[0], 0xFF000000u);

  // Drawn back dimmed, as the name entry does.
  ClearScreen();
  SetDrawBrightness(128, 128, 128);
  DrawImage(0, 0, screen, 1);
  SetDrawBrightness(255, 255, 255);
  Read();
  // Brightness 128 scales full green to 128, 0x80.
  EXPECT_TRUE(NearColour(At(601, 401), 0x008000));

  std::filesystem::create_directory(dir_ / "ss");
  // The relative name is looked up under the test folder. The file is read back as ARGB so its
  // channels can be compared as ARGB words.
  ASSERT_EQ(SaveScreenToPng(0, 0, 640, 480, "ss/shot.png", -1), 0);
  SDL_Surface* saved = IMG_Load((dir_ / "ss" / "shot.png").string().c_str());
  ASSERT_NE(saved, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 640);
  EXPECT_EQ(argb->h, 480);
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb->pixels) + 401 * argb->pitch);
  EXPECT_TRUE(NearColour(row[601], 0x008000));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(saved);
  // A folder that does not exist: a quiet failure.
  EXPECT_EQ(SaveScreenToPng(0, 0, 640, 480, "no/x.png", -1), -1);
}

TEST_F(ImagesTest, CapturedAndSavedPartsHoldTheScreensPixels) {
  // Each channel follows its own pattern (x mod 251, y mod 241, x xor y), so a part taken from the
  // wrong offset shows up as different pixels.
  std::vector<uint32_t> pattern;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      pattern.push_back(0xFF000000u | static_cast<uint32_t>(x % 251) << 16 |
                        static_cast<uint32_t>(y % 241) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF));
    }
  }
  const int field = LoadImageFile(WritePng("field.png", 640, 480, pattern).c_str());
  ASSERT_GT(field, 0);
  DrawImage(0, 0, field, 1);
  const std::vector<uint32_t> screen = kit::test::ReadBackBuffer();
  ASSERT_EQ(screen.size(), 640u * 480u);
  const int shot = MakeScreenImage(100, 60, 0);
  ASSERT_GT(shot, 0);
  std::filesystem::create_directory(dir_ / "ss");
  const struct {
    const char* what;
    int x1, y1, x2, y2;
    // The part actually taken: corners are put in order and clipped to the 640x480 screen. "Across
    // the top right corner" keeps x 590..639 and y 0..39.
    int left, top, w, h;  // the part of the screen taken
  } parts[] = {
      {"inside", 10, 20, 90, 70, 10, 20, 80, 50},
      {"corners reversed", 600, 470, 530, 415, 530, 415, 70, 55},
      {"across the top right corner", 590, -10, 700, 40, 590, 0, 50, 40},
      {"larger than the image", 300, 200, 450, 300, 300, 200, 150, 100},
  };
  // The w x h pixels from (left, top) of a picture `stride` pixels wide.
  const auto cut = [](const uint32_t* pixels, int stride, int left, int top, int w, int h) {
    std::vector<uint32_t> out;
    for (int y = top; y < top + h; ++y) {
      out.insert(out.end(), pixels + y * stride + left, pixels + y * stride + left + w);
    }
    return out;
  };
  for (const auto& part : parts) {
    ASSERT_EQ(CaptureScreen(part.x1, part.y1, part.x2, part.y2, shot, 0), 0) << part.what;
    const std::vector<uint32_t> captured = kit::test::ReadImage(shot);
    ASSERT_EQ(captured.size(), 100u * 60u) << part.what;
    // The 100x60 image only holds the top-left of a larger part, e.g. 100x60 of the 150x100 one,
    // so just that overlap is compared.
    const int w = std::min(part.w, 100), h = std::min(part.h, 60);
    EXPECT_TRUE(cut(captured.data(), 100, 0, 0, w, h) ==
                cut(screen.data(), 640, part.left, part.top, w, h))
        << part.what;

    ASSERT_EQ(SaveScreenToPng(part.x1, part.y1, part.x2, part.y2, "ss/part.png", -1), 0);
    SDL_Surface* saved = IMG_Load((dir_ / "ss" / "part.png").string().c_str());
    ASSERT_NE(saved, nullptr) << part.what;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(saved);
    ASSERT_NE(argb, nullptr);
    // `cut` reads rows as packed part.w pixels apart, which only holds when the pitch has no
    // padding.
    ASSERT_EQ(argb->pitch, argb->w * 4);
    EXPECT_EQ(argb->w, part.w) << part.what;
    EXPECT_EQ(argb->h, part.h) << part.what;
    // Comparing only when the sizes match stops `cut` from reading past the saved surface.
    if (argb->w == part.w && argb->h == part.h) {
      EXPECT_TRUE(cut(static_cast<const uint32_t*>(argb->pixels), part.w, 0, 0, part.w, part.h) ==
                  cut(screen.data(), 640, part.left, part.top, part.w, part.h))
          << part.what;
    }
    SDL_FreeSurface(argb);
  }
}

// The name differs from the written file only in case, so the load finding it shows lookups go
// through the file layer rather than straight to the disk.
TEST_F(ImagesTest, LoadsGoThroughTheFileLayer) {
  // Only the file layer finds a name in another case.
  WriteSolidPng("red.png", 4, 4, kRed);
  const int image = LoadImageFile("RED.PNG");
  ASSERT_GT(image, 0);
  EXPECT_EQ(kit::test::ReadImage(image), std::vector<uint32_t>(16, kRed));
}

TEST_F(ImagesTest, MissingOrBrokenFilesFailToLoad) {
  // Both a missing file and bytes that are no picture give -1 rather than a handle.
  EXPECT_EQ(LoadImageFile((dir_ / "none.png").string().c_str()), -1);
  EXPECT_EQ(LoadImageFile(WriteFile("junk.png", "not a picture").c_str()), -1);
}

}  // namespace
}  // namespace kit::testing
