// The part of a smooth scale against SDL_SoftStretchLinear of the whole: for
// pictures scaled up and down, evenly and not, by whole and odd factors, to
// one pixel and from two, cells of a sheet, every window (the whole, each
// edge and corner, one pixel, the middle) holds exactly SDL's pixels there,
// in both versions of the column loop; and what it does not scale it leaves
// alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/linear_stretch.h"
#include "kit/sdl/draw/linked_sdl.h"

namespace kit::testing {
namespace {

struct Surface {
  Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  uint32_t At(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             y * s->pitch)[x];
  }
  SDL_Surface* s;
};

struct Scaling {
  int srcW, srcH;  // the picture
  SDL_Rect cell;   // w 0: the whole picture
  int dstW, dstH;
};

constexpr Scaling kScalings[] = {
    {64, 64, {}, 1280, 1280},       // twenty times, as the burst grows
    {64, 64, {}, 1305, 1305},       // an odd factor
    {64, 64, {}, 20, 37},           // down, unevenly
    {37, 29, {}, 640, 97},          // odd sides
    {48, 48, {}, 48, 700},          // only down the picture
    {2, 2, {}, 300, 5},             // the fewest pixels, both ways
    {90, 70, {}, 1, 1},             // to one pixel
    {96, 64, {13, 7, 40, 30}, 517, 333},  // a cell of a sheet
    {96, 64, {94, 62, 2, 2}, 33, 31},     // the sheet's last corner
};

std::vector<SDL_Rect> WindowsOf(int w, int h) {
  return {{0, 0, w, h},          {0, 0, 1, 1},          {w - 1, h - 1, 1, 1},
          {0, h / 3, w, 1},      {w / 2, 0, 1, h},      {w / 4, h / 4, (w + 1) / 2, (h + 1) / 2},
          {w - (w + 2) / 3, 0, (w + 2) / 3, h}, {0, h - (h + 2) / 3, w, (h + 2) / 3}};
}

TEST(LinearStretchTest, EveryWindowHoldsSdlsPixels) {
  if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's scaling is not this SDL's";
  std::mt19937 random(7);
  LinearStretch stretch;
  for (const Scaling& s : kScalings) {
    Surface picture(s.srcW, s.srcH);
    for (int y = 0; y < s.srcH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture.s->pixels) +
                                              y * picture.s->pitch);
      for (int x = 0; x < s.srcW; ++x) row[x] = random();
    }
    const SDL_Rect cell = s.cell.w ? s.cell : SDL_Rect{0, 0, s.srcW, s.srcH};
    Surface whole(s.dstW, s.dstH);
    ASSERT_EQ(SDL_SoftStretchLinear(picture.s, &cell, whole.s, nullptr), 0) << SDL_GetError();
    for (const SDL_Rect& window : WindowsOf(s.dstW, s.dstH)) {
      const std::string what = std::to_string(s.srcW) + "x" + std::to_string(s.srcH) + " to " +
                               std::to_string(s.dstW) + "x" + std::to_string(s.dstH) +
                               ", window at " + std::to_string(window.x) + "," +
                               std::to_string(window.y);
      for (const vector_loops::Loops loops : {vector_loops::Loops::kBest, vector_loops::Loops::kBaseline}) {
        // Rows wider than the window, and a border that must stay as it is.
        const int pitchPixels = window.w + 3;
        std::vector<uint32_t> part(static_cast<size_t>(pitchPixels) * window.h, 0xDEADBEEF);
        ASSERT_TRUE(stretch.Stretch(*picture.s, cell, s.dstW, s.dstH, window, part.data(),
                                    pitchPixels * 4, loops))
            << what;
        int wrong = 0;
        for (int y = 0; y < window.h; ++y) {
          for (int x = 0; x < pitchPixels; ++x) {
            const uint32_t got = part[static_cast<size_t>(y) * pitchPixels + x];
            const uint32_t want = x < window.w ? whole.At(window.x + x, window.y + y) : 0xDEADBEEF;
            wrong += got != want;
          }
        }
        EXPECT_EQ(wrong, 0) << what << (loops == vector_loops::Loops::kBest ? "" : ", baseline loops");
      }
    }
  }
}

TEST(LinearStretchTest, LeavesAloneWhatItDoesNotScale) {
  Surface picture(16, 16);
  Surface narrow(1, 16);
  LinearStretch stretch;
  uint32_t out[4] = {1, 2, 3, 4};
  const SDL_Rect one{0, 0, 1, 1};
  const struct {
    const char* what;
    SDL_Surface* src;
    SDL_Rect cell;
    int dstW, dstH;
    SDL_Rect window;
  } refused[] = {
      {"one pixel across", narrow.s, {0, 0, 1, 16}, 40, 40, one},
      {"one pixel down", picture.s, {0, 3, 16, 1}, 40, 40, one},
      {"a cell past the picture", picture.s, {8, 8, 9, 8}, 40, 40, one},
      {"a window past the picture", picture.s, {0, 0, 16, 16}, 40, 40, {39, 39, 2, 1}},
      {"an empty window", picture.s, {0, 0, 16, 16}, 40, 40, {3, 3, 0, 1}},
      {"beyond SDL's largest side", picture.s, {0, 0, 16, 16}, 70000, 40, one},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(stretch.Stretch(*r.src, r.cell, r.dstW, r.dstH, r.window, out, 16)) << r.what;
    EXPECT_EQ(out[0], 1u) << r.what;
  }
}

}  // namespace
}  // namespace kit::testing
