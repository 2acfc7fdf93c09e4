// The exact blitters against SDL_BlitSurface on real ARGB8888 surfaces: for
// alpha blending without and with a modulation and for additive blending,
// in both versions of the loops, over a picture with every alpha against
// every colour value, onto destinations of random pixels (alpha too), with
// rows of awkward widths and pitches wider than the rows, told where the
// picture's rows show anything or not; and the cases they do not copy leave
// the destination alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/exact_blits.h"
#include "kit/sdl/draw/linked_sdl.h"
#include "blend_cases.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;
using exact_blits::Modulation;

struct Surface {
  explicit Surface(int w, int h)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
  }
  SDL_Surface* s;
};

// Where a blit reads and writes: a `w` x `h` rectangle at (sx, sy) of the
// picture, put at (dx, dy) of the destination.
struct Geometry {
  int sx, sy, w, h, dx, dy;
};

// Both surfaces are wider than any rectangle, so every pitch is wider than
// the rows blitted. The first rectangle holds every alpha (its column) with
// every red (its row); the others end their rows off the vector width; the
// last two take in the columns right of it, whose rows have clear pixels at
// both ends, as many as 12 and 6, or are clear throughout.
constexpr int kPictureW = 300, kPictureH = 260, kDestW = 320, kDestH = 270;
constexpr Geometry kGeometries[] = {
    {0, 0, 261, 256, 5, 2}, {10, 3, 1, 5, 0, 0},   {7, 9, 7, 3, 313, 267},
    {2, 1, 9, 4, 100, 50},  {40, 20, 33, 2, 1, 1}, {200, 100, 64, 64, 31, 17},
    {256, 0, 44, 256, 50, 10}, {250, 5, 50, 30, 0, 200},
};

void FillPicture(const Surface& picture, std::mt19937& random) {
  for (int y = 0; y < kPictureH; ++y) {
    for (int x = 0; x < kPictureW; ++x) {
      uint32_t px = random();
      if (x < 256 && y < 256) {
        px = static_cast<uint32_t>(x) << 24 | static_cast<uint32_t>(y) << 16 | (px & 0xFFFF);
      }
      const bool clearEnd = x < 256 + y % 13 || x >= kPictureW - y % 7 || y % 17 == 0;
      if (x >= 256 && clearEnd) px &= 0x00FFFFFFu;
      picture.Row(y)[x] = px;
    }
  }
}

void FillRandom(const Surface& surface, std::mt19937& random) {
  for (int y = 0; y < surface.s->h; ++y) {
    for (int x = 0; x < surface.s->w; ++x) surface.Row(y)[x] = random();
  }
}

std::string Describe(SDL_BlendMode mode, Modulation m, Loops loops) {
  return std::string(mode == SDL_BLENDMODE_BLEND ? "blend" : "add") + " mod " +
         std::to_string(m.r) + "," + std::to_string(m.g) + "," + std::to_string(m.b) + "," +
         std::to_string(m.a) + (loops == Loops::kBest ? " best loops" : " baseline loops");
}

class ExactBlitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "these blitters are not this SDL's";
  }

  // Blits with SDL and with ours, for every geometry and both versions of
  // the loops, with and without the picture's shown spans, and expects the
  // same destination pixels, all of them.
  void ExpectSameAsSdl(SDL_BlendMode mode, Modulation m) {
    std::mt19937 random(m.r * 16777259u + m.g * 65599u + m.b * 257u + m.a);
    Surface picture(kPictureW, kPictureH), bySdl(kDestW, kDestH), byUs(kDestW, kDestH),
        bySpans(kDestW, kDestH);
    FillPicture(picture, random);
    const std::vector<ShownSpan> spans = FindShownSpans(picture.s);
    ASSERT_EQ(SDL_SetSurfaceBlendMode(picture.s, mode), 0);
    ASSERT_EQ(SDL_SetSurfaceColorMod(picture.s, m.r, m.g, m.b), 0);
    ASSERT_EQ(SDL_SetSurfaceAlphaMod(picture.s, m.a), 0);
    for (Loops loops : {Loops::kBest, Loops::kBaseline}) {
      for (const Geometry& g : kGeometries) {
        SCOPED_TRACE(Describe(mode, m, loops) + " at " + std::to_string(g.w) + "x" +
                     std::to_string(g.h));
        FillRandom(bySdl, random);
        std::memcpy(byUs.s->pixels, bySdl.s->pixels, static_cast<size_t>(kDestH) * bySdl.s->pitch);
        std::memcpy(bySpans.s->pixels, bySdl.s->pixels,
                    static_cast<size_t>(kDestH) * bySdl.s->pitch);
        SDL_Rect from{g.sx, g.sy, g.w, g.h}, to{g.dx, g.dy, g.w, g.h};
        ASSERT_EQ(SDL_BlitSurface(picture.s, &from, bySdl.s, &to), 0);
        ASSERT_EQ(to.w, g.w);  // nothing clipped
        ASSERT_EQ(to.h, g.h);
        ASSERT_TRUE(exact_blits::BlitArgb8888(picture.Row(g.sy) + g.sx, picture.s->pitch,
                                              byUs.Row(g.dy) + g.dx, byUs.s->pitch, g.w, g.h,
                                              mode, m, {}, loops));
        ASSERT_TRUE(exact_blits::BlitArgb8888(
            picture.Row(g.sy) + g.sx, picture.s->pitch, bySpans.Row(g.dy) + g.dx,
            bySpans.s->pitch, g.w, g.h, mode, m, KnownSpans{spans.data() + g.sy, g.sx}, loops));
        ExpectSamePixels(bySdl, byUs);
        ExpectSamePixels(bySdl, bySpans);
      }
    }
  }

  static void ExpectSamePixels(const Surface& expected, const Surface& actual) {
    for (int y = 0; y < kDestH; ++y) {
      for (int x = 0; x < kDestW; ++x) {
        if (expected.Row(y)[x] != actual.Row(y)[x]) {
          ADD_FAILURE() << "first difference at (" << x << ", " << y << "): SDL " << std::hex
                        << expected.Row(y)[x] << ", ours " << actual.Row(y)[x];
          return;
        }
      }
    }
  }
};

// Modulations that take each of SDL's paths, with the values where rounding
// turns: colour only, alpha only, both.
const Modulation kModulations[] = {
    {0, 1, 127, 255},     {128, 254, 37, 255}, {255, 255, 255, 0},  {255, 255, 255, 1},
    {255, 255, 255, 127}, {255, 255, 255, 128}, {255, 255, 255, 254}, {255, 255, 255, 201},
    {1, 128, 254, 127},   {37, 200, 0, 128},   {0, 0, 0, 0},         {173, 92, 15, 66},
};

TEST_F(ExactBlitsTest, BlendWithoutModulationIsSdls) {
  ExpectSameAsSdl(SDL_BLENDMODE_BLEND, Modulation{});
}

TEST_F(ExactBlitsTest, BlendWithModulationIsSdls) {
  for (const Modulation& m : kModulations) ExpectSameAsSdl(SDL_BLENDMODE_BLEND, m);
}

TEST_F(ExactBlitsTest, AddWithAndWithoutModulationIsSdls) {
  ExpectSameAsSdl(SDL_BLENDMODE_ADD, Modulation{});
  for (const Modulation& m : kModulations) ExpectSameAsSdl(SDL_BLENDMODE_ADD, m);
}

TEST_F(ExactBlitsTest, CasesNotCopiedAndEmptyRectanglesTouchNothing) {
  for (const UncopiedCase& c : kUncopiedCases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::vector<uint32_t> src(16, 0x80FF0000u), dst(16, 0x12345678u);
    EXPECT_EQ(exact_blits::BlitArgb8888(src.data(), 16, dst.data(), 16, c.w, c.h, c.mode,
                                        Modulation{10, 20, 30, 40}),
              c.copied);
    EXPECT_EQ(dst, std::vector<uint32_t>(16, 0x12345678u));
  }
}

}  // namespace
}  // namespace kit::testing
