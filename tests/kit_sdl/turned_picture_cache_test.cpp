// Turned pictures kept between frames on the software renderer, read back
// from the back buffer: every turned draw gives exactly the pixels with the
// cache on as with it off, on its first sighting, when its picture is built
// and when it is drawn from the kept picture; a replaced picture draws
// itself; draws seen once or drawn again keep the cache the same size, and
// draws that take turns are all kept; a full cache lets the least lately
// drawn picture go, but not one in use; frames of the same draws allocate
// nothing, also those a full cache leaves to SDL.
#include <cmath>
#include <cstring>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/draw/linked_sdl.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "kit/sdl/draw/turned_picture_cache.h"
#include "sdl_fixture.h"
#include "support/allocation_count.h"

namespace kit::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A screen that shows the cache's draws in full.
constexpr SDL_Rect kScreen{0, 0, 640, 480};

// A picture whose colours tell every way round from every other and whose
// alpha fades softly to nothing at the edges. `seed` varies the colours.
std::vector<uint32_t> SoftPicture(int w, int h, int seed = 0) {
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t r = static_cast<uint32_t>((255 * x / (w - 1) + seed) % 256);
      const uint32_t g = static_cast<uint32_t>(255 * y / (h - 1));
      const uint32_t b = static_cast<uint32_t>((x * 37 + y * 11 + seed * 3) % 256);
      const int fromEdge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint32_t a = static_cast<uint32_t>(std::min(255, 40 * fromEdge));
      px.push_back(a << 24 | r << 16 | g << 8 | b);
    }
  }
  return px;
}

// An opaque background with something under every pixel for blending to
// show against.
std::vector<uint32_t> Background() {
  std::vector<uint32_t> px;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      px.push_back(0xFF000000u | static_cast<uint32_t>((x * 5) % 256) << 16 |
                   static_cast<uint32_t>((y * 3) % 256) << 8 |
                   static_cast<uint32_t>((x + y) % 256));
    }
  }
  return px;
}

class TurnedPictureCacheTest : public SdlKitTest {
 protected:
  void SetUp() override {
    SdlKitTest::SetUp();
    // With another SDL the cache leaves every draw to SDL: nothing to test.
    if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's turn is not this SDL's";
    background_ = LoadImageFile(WritePng("background.png", 640, 480, Background()).c_str());
    ASSERT_GT(background_, 0);
  }
  void TearDown() override {
    kit::test::SetTurnedPictureCache(true);
    kit::test::SetDrawShortcuts(true, true);
    SdlKitTest::TearDown();
  }

  // The back buffer after each of `times` frames of `draw` over the
  // background, with the cache on or off; off, the cheap ways of large
  // draws are off too, so that SDL draws them.
  std::vector<std::vector<uint32_t>> Frames(bool cache, int times,
                                            const std::function<void()>& draw) {
    kit::test::SetTurnedPictureCache(false);  // starts empty
    kit::test::SetTurnedPictureCache(cache);
    kit::test::SetDrawShortcuts(true, cache);
    std::vector<std::vector<uint32_t>> frames;
    for (int i = 0; i < times; ++i) {
      SetBlendMode(kBlendNone, 255);
      SetDrawBrightness(255, 255, 255);
      EXPECT_EQ(DrawImage(0, 0, background_, 0), 0);
      draw();
      frames.push_back(kit::test::ReadBackBuffer());
    }
    return frames;
  }

  int background_ = -1;
};

struct TurnedDraw {
  const char* what;
  int picture;  // index into the pictures loaded below
  int cellX, cellY, cellW, cellH;  // cellW 0: the whole picture
  int cx, cy;
  double scale, angle;
  int flipX, flipY;
  int mode, value;
  int bright[3];
  int transparent;
  bool kept;  // whether a turned picture is kept for it (a scaled draw keeps none)
};

TEST_F(TurnedPictureCacheTest, TurnedAndScaledPicturesDrawTheSamePixelsAsSdl) {
  const int pictures[] = {
      LoadImageFile(WritePng("even.png", 48, 48, SoftPicture(48, 48)).c_str()),
      LoadImageFile(WritePng("odd.png", 37, 29, SoftPicture(37, 29, 90)).c_str()),
      LoadImageFile(WritePng("sheet.png", 96, 64, SoftPicture(96, 64, 170)).c_str()),
  };
  for (int p : pictures) ASSERT_GT(p, 0);
  const TurnedDraw draws[] = {
      {"even, small angle", 0, 0, 0, 0, 0, 320, 240, 1.0, 0.3, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"odd, negative angle", 1, 0, 0, 0, 0, 101, 57, 1.0, -0.7, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"large angle", 0, 0, 0, 0, 0, 200, 300, 1.0, 5.9, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"beyond a full turn", 1, 0, 0, 0, 0, 400, 100, 1.0, 7.5, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"many turns back", 0, 0, 0, 0, 0, 400, 100, 1.0, -12.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"quarter turn", 1, 0, 0, 0, 0, 300, 200, 1.0, kPi / 2, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"half turn", 1, 0, 0, 0, 0, 300, 200, 1.0, kPi, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"three quarters back", 0, 0, 0, 0, 0, 300, 200, 1.0, -kPi / 2, 1, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"full turn, flipped", 1, 0, 0, 0, 0, 300, 200, 1.0, 2 * kPi, 0, 1, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"flipped across", 1, 0, 0, 0, 0, 150, 150, 1.0, 0.4, 1, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"flipped down", 1, 0, 0, 0, 0, 150, 150, 1.0, 0.4, 0, 1, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"flipped both ways", 0, 0, 0, 0, 0, 150, 150, 1.0, 2.2, 1, 1, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"scaled down", 0, 0, 0, 0, 0, 222, 333, 0.5, 1.1, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"scaled up", 1, 0, 0, 0, 0, 222, 333, 1.5, 1.1, 1, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"scaled unevenly", 2, 0, 0, 0, 0, 222, 333, 2.25, -0.2, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"cell", 2, 32, 0, 32, 32, 500, 400, 1.0, 0.8, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"cell over the edge", 2, 80, 48, 32, 32, 500, 400, 1.0, 0.8, 0, 1, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"cell before the start", 2, -8, -8, 24, 24, 500, 400, 1.0, -2.0, 1, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"odd cell scaled", 2, 3, 5, 21, 17, 60, 60, 1.7, 3.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"half off the left", 1, 0, 0, 0, 0, 3, 200, 1.0, 0.5, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"off the top-left corner", 1, 0, 0, 0, 0, -9, -7, 1.0, 1.3, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"off the bottom-right", 0, 0, 0, 0, 0, 636, 477, 1.0, -0.9, 1, 1, kBlendAlpha, 255, {255, 255, 255}, 1, true},
      {"tinted", 0, 0, 0, 0, 0, 320, 240, 1.0, 0.6, 0, 0, kBlendAlpha, 255, {200, 120, 60}, 1, true},
      {"half alpha, tinted", 1, 0, 0, 0, 0, 320, 240, 1.0, -1.6, 0, 0, kBlendAlpha, 128, {90, 255, 180}, 1, true},
      {"added", 0, 0, 0, 0, 0, 320, 240, 1.0, 0.6, 0, 0, kBlendAdd, 255, {255, 255, 255}, 1, true},
      {"added, faded and tinted", 2, 32, 32, 32, 32, 20, 470, 1.3, 4.0, 1, 0, kBlendAdd, 77, {255, 40, 200}, 1, true},
      {"untransparent over alpha", 0, 0, 0, 0, 0, 320, 240, 1.0, 0.6, 0, 0, kBlendAlpha, 200, {255, 255, 255}, 0, true},
      {"unblended: left to SDL", 0, 0, 0, 0, 0, 320, 240, 1.0, 0.6, 0, 0, kBlendNone, 255, {255, 255, 255}, 0, false},
      // Scaled but not turned: scaled once, nothing kept.
      {"scaled down, unturned", 0, 0, 0, 0, 0, 320, 240, 0.6, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled up unevenly, unturned", 2, 0, 0, 0, 0, 301, 177, 1.37, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled, a full turn", 0, 0, 0, 0, 0, 200, 100, 0.8, 2 * kPi, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled cell, unturned", 2, 32, 16, 32, 40, 100, 300, 0.55, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled off the left", 0, 0, 0, 0, 0, 5, 240, 0.7, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled off the top", 2, 0, 0, 0, 0, 320, 9, 0.9, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled off the bottom-right", 0, 0, 0, 0, 0, 633, 471, 1.6, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled cell off the top-left", 2, 8, 8, 48, 40, -6, -3, 0.45, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}, 1, false},
      {"scaled, faded and tinted", 0, 0, 0, 0, 0, 320, 240, 0.6, 0.0, 0, 0, kBlendAlpha, 100, {200, 120, 60}, 1, false},
      {"scaled, added", 2, 0, 0, 0, 0, 320, 240, 0.75, 0.0, 0, 0, kBlendAdd, 180, {255, 90, 30}, 1, false},
      // Larger than the screen: the first frame makes only the part shown,
      // the next the whole, kept for the third.
      {"scaled past every edge", 0, 0, 0, 0, 0, 320, 240, 19.7, 0.0, 0, 0, kBlendAdd, 255, {255, 255, 255}, 1, false},
      {"turned and scaled past every edge", 2, 0, 0, 0, 0, 300, 250, 9.3, 0.5, 0, 1, kBlendAlpha, 200, {255, 255, 255}, 1, true},
  };
  const std::vector<uint32_t> bare = Frames(false, 1, [] {})[0];
  for (const TurnedDraw& d : draws) {
    const int image = pictures[d.picture];
    const auto draw = [&] {
      SetBlendMode(d.mode, d.value);
      SetDrawBrightness(d.bright[0], d.bright[1], d.bright[2]);
      const int result =
          d.cellW == 0
              ? DrawImageRotated(d.cx, d.cy, d.scale, d.angle, image, d.transparent, d.flipX, d.flipY)
              : DrawImageCellRotated(d.cx, d.cy, d.cellX, d.cellY, d.cellW, d.cellH, d.scale, d.angle,
                                     image, d.transparent, d.flipX, d.flipY);
      EXPECT_EQ(result, 0) << d.what;
    };
    // Seen, built and drawn, then drawn kept.
    const auto plain = Frames(false, 3, draw);
    const auto cached = Frames(true, 3, draw);
    EXPECT_EQ(kit::test::TurnedPictureCount(), d.kept ? 1u : 0u) << d.what;
    for (size_t frame = 0; frame < plain.size(); ++frame) {
      ASSERT_EQ(plain[frame].size(), cached[frame].size());
      size_t differing = 0;
      for (size_t i = 0; i < plain[frame].size(); ++i) differing += plain[frame][i] != cached[frame][i];
      EXPECT_EQ(differing, 0u) << d.what << ", frame " << frame;
      EXPECT_NE(plain[frame], bare) << d.what << " drew nothing";
    }
  }
}

// Draws that change every frame, partly off the screen, each made only where
// the screen shows it: the same pixels as SDL's draw of the whole.
TEST_F(TurnedPictureCacheTest, DrawsThatChangeEveryFrameDrawTheSamePixelsAsSdl) {
  const int burst = LoadImageFile(WritePng("burst.png", 64, 64, SoftPicture(64, 64)).c_str());
  const int ray = LoadImageFile(WritePng("ray.png", 1600, 32, SoftPicture(1600, 32, 60)).c_str());
  ASSERT_GT(burst, 0);
  ASSERT_GT(ray, 0);
  const struct {
    const char* what;
    bool ray;
    int cx, cy;
    double scale, grow;  // the scale, and what it grows by each frame
    double angle, spin;  // the same for the angle
    int flipX, flipY;
    int mode, value;
    int bright[3];
  } draws[] = {
      {"burst growing past every edge", false, 320, 240, 19.0, 0.4, 0.0, 0.0, 0, 0, kBlendAdd, 255, {255, 255, 255}},
      {"burst growing off the left, faded and tinted", false, 10, 300, 5.0, 0.3, 0.0, 0.0, 0, 0, kBlendAlpha, 150, {200, 255, 90}},
      {"burst shrinking off the bottom-right", false, 630, 470, 9.0, -0.35, 0.0, 0.0, 0, 0, kBlendAlpha, 255, {255, 255, 255}},
      {"burst growing and spinning off the top", false, 320, 10, 4.0, 0.25, 0.3, 0.1, 0, 1, kBlendAlpha, 255, {255, 255, 255}},
      {"ray spinning through the centre", true, 320, 240, 1.0, 0.0, 0.5, 0.09, 0, 0, kBlendAlpha, 255, {255, 255, 255}},
      {"ray spinning, mirrored and shrunk, added", true, 100, 400, 0.8, 0.01, -1.0, 0.07, 1, 0, kBlendAdd, 190, {90, 255, 180}},
  };
  for (const auto& d : draws) {
    int frame = 0;
    const auto draw = [&] {
      SetBlendMode(d.mode, d.value);
      SetDrawBrightness(d.bright[0], d.bright[1], d.bright[2]);
      EXPECT_EQ(DrawImageRotated(d.cx, d.cy, d.scale + frame * d.grow, d.angle + frame * d.spin,
                                 d.ray ? ray : burst, 1, d.flipX, d.flipY),
                0);
      ++frame;
    };
    const auto plain = Frames(false, 4, draw);
    frame = 0;
    const auto cached = Frames(true, 4, draw);
    EXPECT_EQ(kit::test::TurnedPictureCount(), 0u) << d.what;
    for (size_t i = 0; i < plain.size(); ++i) {
      size_t differing = 0;
      for (size_t p = 0; p < plain[i].size(); ++p) differing += plain[i][p] != cached[i][p];
      EXPECT_EQ(differing, 0u) << d.what << ", frame " << i;
    }
  }
}

TEST_F(TurnedPictureCacheTest, APictureLoadedIntoAFreedHandleDrawsItself) {
  const auto draw = [](int image) {
    SetBlendMode(kBlendAlpha, 255);
    EXPECT_EQ(DrawImageRotated(200, 200, 1.0, 0.9, image, 1, 0), 0);
  };
  kit::test::SetTurnedPictureCache(true);
  const int first = LoadImageFile(WritePng("first.png", 40, 40, SoftPicture(40, 40)).c_str());
  ASSERT_GT(first, 0);
  draw(first);
  draw(first);
  ASSERT_EQ(kit::test::TurnedPictureCount(), 1u);
  ASSERT_EQ(DeleteImage(first), 0);
  EXPECT_EQ(kit::test::TurnedPictureCount(), 0u);
  const int second =
      LoadImageFile(WritePng("second.png", 40, 40, SoftPicture(40, 40, 128)).c_str());
  ASSERT_GT(second, 0);
  const auto cached = Frames(true, 3, [&] { draw(second); });
  const auto plain = Frames(false, 3, [&] { draw(second); });
  EXPECT_EQ(cached, plain);
}

TEST_F(TurnedPictureCacheTest, OnlyDrawsSeenAgainAreKeptAndKeptOnce) {
  kit::test::SetTurnedPictureCache(true);
  const int image = LoadImageFile(WritePng("flake.png", 24, 24, SoftPicture(24, 24)).c_str());
  ASSERT_GT(image, 0);
  SetBlendMode(kBlendAlpha, 255);
  // An angle that changes every frame keeps nothing.
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_EQ(DrawImageRotated(100, 100, 1.0, 0.01 * frame + 0.05, image, 1, 0), 0);
  }
  EXPECT_EQ(kit::test::TurnedPictureCount(), 0u);
  // The same draw again and again keeps one picture.
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_EQ(DrawImageRotated(100 + frame, 100, 1.0, 0.75, image, 1, 0), 0);
  }
  EXPECT_EQ(kit::test::TurnedPictureCount(), 1u);
  // So do other tints and blending of it (the kept picture is unmodulated).
  SetBlendMode(kBlendAdd, 99);
  SetDrawBrightness(10, 200, 30);
  EXPECT_EQ(DrawImageRotated(300, 100, 1.0, 0.75, image, 1, 0), 0);
  EXPECT_EQ(kit::test::TurnedPictureCount(), 1u);
  // Draws of it at other angles, one after the other in every frame, are
  // all kept, also at angles a power of two apart (whose bits differ only in
  // the exponent).
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(DrawImageRotated(100, 200, 1.0, kPi / 4, image, 1, 0), 0);
    EXPECT_EQ(DrawImageRotated(200, 200, 1.0, kPi / 2, image, 1, 0), 0);
  }
  EXPECT_EQ(kit::test::TurnedPictureCount(), 3u);
}

// The cache alone, without the back end, with a soft 16x16 picture.
class TurnedPictureCacheBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's turn is not this SDL's";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const std::vector<uint32_t> pixels = SoftPicture(16, 16);
    for (int y = 0; y < 16; ++y) {
      std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, &pixels[y * 16], 64);
    }
  }
  void TearDown() override {
    if (surface) SDL_FreeSurface(surface);
  }

  // Whether the cache turned the draw from a kept picture; `size` other
  // than 16 scales it.
  bool Kept(TurnedPictureCache& cache, double degrees, float size = 16,
            const SDL_Rect& screen = kScreen) {
    TurnedPictureCache::Turned turned;
    EXPECT_TRUE(cache.Turn(TurnedPictureCache::Picture{surface, surface}, nullptr,
                           SDL_FRect{40, 40, size, size}, degrees, SDL_FLIP_NONE,
                           SDL_ScaleModeLinear, screen, &turned));
    EXPECT_NE(turned.pixels, nullptr);
    return turned.kept;
  }

  // How many allocations `frames` calls of `frame` make.
  template <class Frame>
  static long AllocationsOver(int frames, Frame frame) {
    test_support::AllocationCount::count = 0;
    test_support::AllocationCount::counting = true;
    for (int i = 0; i < frames; ++i) frame();
    test_support::AllocationCount::counting = false;
    return test_support::AllocationCount::count;
  }

  SDL_Surface* surface = nullptr;
};

TEST_F(TurnedPictureCacheBoundsTest, AFullCacheDropsTheLeastLatelyDrawnButNoneInUse) {
  TurnedPictureCache cache(2);
  EXPECT_FALSE(Kept(cache, 10));  // seen
  EXPECT_TRUE(Kept(cache, 10));   // kept
  EXPECT_FALSE(Kept(cache, 20));
  EXPECT_TRUE(Kept(cache, 20));
  // Both were drawn in this frame: a third is turned afresh every time.
  EXPECT_FALSE(Kept(cache, 30));
  EXPECT_FALSE(Kept(cache, 30));
  EXPECT_EQ(cache.Entries(), 2u);
  cache.NextFrame();
  cache.NextFrame();
  EXPECT_TRUE(Kept(cache, 20));
  // Last seen two frames ago, so not a draw that repeats: turned afresh.
  EXPECT_FALSE(Kept(cache, 30));
  EXPECT_TRUE(Kept(cache, 30));  // in place of 10, the least lately drawn
  EXPECT_TRUE(Kept(cache, 20));
  EXPECT_FALSE(Kept(cache, 10));
  EXPECT_EQ(cache.Entries(), 2u);
  cache.Forget(surface);
  EXPECT_EQ(cache.Entries(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(TurnedPictureCacheBoundsTest, AForgottenPictureLeavesNothingBehind) {
  // Another picture known the same way (as one loaded where a deleted one
  // was) turns as a cache that never saw the first would turn it.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(other, nullptr);
  const std::vector<uint32_t> pixels = SoftPicture(16, 16, 128);
  for (int y = 0; y < 16; ++y) {
    std::memcpy(static_cast<char*>(other->pixels) + y * other->pitch, &pixels[y * 16], 64);
  }
  const void* id = surface;
  const auto turn = [&](TurnedPictureCache& cache, SDL_Surface* picture, float size) {
    TurnedPictureCache::Turned turned;
    EXPECT_TRUE(cache.Turn(TurnedPictureCache::Picture{id, picture}, nullptr,
                           SDL_FRect{40, 40, size, size}, 30.0, SDL_FLIP_NONE,
                           SDL_ScaleModeLinear, kScreen, &turned));
    return std::vector<uint32_t>(turned.pixels, turned.pixels + turned.w * turned.h);
  };
  for (const float size : {16.0f, 23.0f}) {  // unscaled, and scaled first
    TurnedPictureCache cache;
    turn(cache, surface, size);
    turn(cache, surface, size);  // kept
    cache.Forget(id);
    TurnedPictureCache fresh;
    EXPECT_EQ(turn(cache, other, size), turn(fresh, other, size)) << "size " << size;
  }
  SDL_FreeSurface(other);
}

TEST_F(TurnedPictureCacheBoundsTest, SteadyFramesAllocateNothing) {
  TurnedPictureCache cache(2);
  // Two kept draws, a third the full cache turns afresh, and a scaled one
  // at a new angle, every frame; and, at a new angle and a new size every
  // frame, a turned and a scaled draw a small screen shows a corner of.
  constexpr SDL_Rect kSmallScreen{0, 0, 48, 48};
  double angle = 1.0;
  float size = 30;
  const auto frame = [&] {
    for (const double degrees : {10.0, 20.0, 30.0}) Kept(cache, degrees);
    EXPECT_FALSE(Kept(cache, angle += 1.0, 23));
    EXPECT_FALSE(Kept(cache, angle + 0.5, 16, kSmallScreen));
    TurnedPictureCache::Turned scaled;
    EXPECT_TRUE(cache.Scale(TurnedPictureCache::Picture{surface, surface}, nullptr,
                            SDL_FRect{40, 40, size, size}, 0.0, SDL_FLIP_NONE,
                            SDL_ScaleModeLinear, kSmallScreen, &scaled));
    EXPECT_EQ(scaled.w, 8);
    size += 1;
    cache.NextFrame();
  };
  frame();
  frame();
  ASSERT_EQ(cache.Entries(), 2u);
  EXPECT_EQ(AllocationsOver(3, frame), 0);
  EXPECT_EQ(cache.Entries(), 2u);
}

TEST_F(TurnedPictureCacheBoundsTest, AFullCacheKeepingNewDrawsAllocatesNothing) {
  TurnedPictureCache cache(2);
  // A new draw seen twice in every frame is kept in place of the one kept
  // two frames before; a quarter turn apart, all have the same size.
  double degrees = 10.0;
  const auto frame = [&] {
    degrees += 90.0;
    EXPECT_FALSE(Kept(cache, degrees));
    EXPECT_TRUE(Kept(cache, degrees));
    cache.NextFrame();
  };
  for (int i = 0; i < 4; ++i) frame();
  ASSERT_EQ(cache.Entries(), 2u);
  EXPECT_EQ(AllocationsOver(3, frame), 0);
  EXPECT_EQ(cache.Entries(), 2u);
}

TEST_F(TurnedPictureCacheBoundsTest, KeptPicturesHoldNoMoreThanTheCacheAllows) {
  // Small draws kept in place of large ones, whose room they could take
  // over, while new large draws are kept in place of small ones: what the
  // kept pictures hold stays within the cache's bytes.
  constexpr float kSmall = 4, kLarge = 64;
  constexpr size_t kEntries = 32;
  TurnedPictureCache::Turned probe;
  TurnedPictureCache measure;
  ASSERT_TRUE(measure.Turn(TurnedPictureCache::Picture{surface, surface}, nullptr,
                           SDL_FRect{40, 40, kLarge, kLarge}, 90.0, SDL_FLIP_NONE,
                           SDL_ScaleModeLinear, kScreen, &probe));
  const long large = static_cast<long>(probe.w) * probe.h * 4;
  const long before = test_support::AllocationCount::heldBytes;
  long held = 0;
  {
    TurnedPictureCache cache(kEntries, static_cast<size_t>(16 * large));
    double degrees = 0;  // quarter turns, never a whole one: all the same size
    const auto fresh = [&] {
      degrees += std::fmod(degrees + 90, 360) == 0 ? 180 : 90;
      return degrees;
    };
    const auto keep = [&](double at, float size) {
      Kept(cache, at, size);
      Kept(cache, at, size);
    };
    std::deque<double> smallOnes;
    std::vector<double> smallInLargeRoom;
    for (size_t i = 0; i < kEntries; ++i) {
      smallOnes.push_back(fresh());
      keep(smallOnes.back(), kSmall);
    }
    for (size_t round = 0; round < kEntries; ++round) {
      // A large draw in place of the small one drawn longest ago...
      cache.NextFrame();
      cache.NextFrame();
      for (const double at : smallInLargeRoom) Kept(cache, at, kSmall);
      keep(fresh(), kLarge);
      smallOnes.pop_front();
      // ...then, drawn longest ago itself, dropped for a new small one.
      for (const double at : smallOnes) Kept(cache, at, kSmall);
      for (const double at : smallInLargeRoom) Kept(cache, at, kSmall);
      cache.NextFrame();
      cache.NextFrame();
      smallInLargeRoom.push_back(fresh());
      keep(smallInLargeRoom.back(), kSmall);
    }
    held = test_support::AllocationCount::heldBytes - before;
    EXPECT_LE(cache.Bytes(), static_cast<size_t>(16 * large));
  }
  // The cache's bytes, its spare room (a sixteenth of them), the scratch
  // room of one large picture and a little for its tables.
  constexpr long kTables = 32 << 10;
  EXPECT_LE(held, 16 * large + large + large + kTables) << "a large picture is " << large;
}

}  // namespace
}  // namespace kit::testing
