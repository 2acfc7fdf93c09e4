// The direct blit onto the canvas at the far ends of int: a draw whose end
// lies beyond INT_MAX, or whose start lies before INT_MIN, is cut to the
// canvas without its sums wrapping round, so nothing is written outside it.
// And a blit told the picture's shown spans gives the same pixels as one
// that is not, however the draw is cut and whichever cell it takes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/sdl/draw/canvas_blit.h"
#include "kit/sdl/draw/shown_spans.h"
#include "kit/sdl/draw/linked_sdl.h"

namespace kit::testing {
namespace {

struct Surface {
  Surface(int w, int h, uint32_t fill)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(s, nullptr, fill);
  }
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    return out;
  }
  SDL_Surface* s;
};

TEST(CanvasBlitTest, DrawsAtTheEndsOfIntLeaveTheCanvasAlone) {
  if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the exact blitters are not this SDL's";
  Surface canvas(16, 8, 0xFF102030u);
  Surface picture(6, 4, 0xFFFFFFFFu);
  const std::vector<uint32_t> before = canvas.Pixels();
  const TextureState state(nullptr);  // no texture: blended, unmodulated
  const struct {
    int x, y;
  } places[] = {{INT_MAX - 2, 0}, {0, INT_MAX - 1}, {INT_MAX, INT_MAX}, {INT_MIN, 0},
                {INT_MIN + 3, INT_MIN + 2}};
  for (const auto& at : places) {
    TextureState blend = state;
    blend.blend = SDL_BLENDMODE_BLEND;
    EXPECT_EQ(BlitOntoCanvas(picture.s, SDL_Rect{0, 0, 6, 4}, at.x, at.y, blend, canvas.s), 0)
        << at.x << ", " << at.y;
    const std::vector<uint32_t> bare(6 * 4, 0xFFFFFFFFu);
    EXPECT_EQ(BlitPixelsOntoCanvas(bare.data(), 6 * 4, 6, 4, at.x, at.y, blend, canvas.s), 0)
        << at.x << ", " << at.y;
    EXPECT_EQ(canvas.Pixels(), before) << at.x << ", " << at.y;
  }
  // A draw that does reach the canvas still lands.
  TextureState blend = state;
  blend.blend = SDL_BLENDMODE_BLEND;
  EXPECT_EQ(BlitOntoCanvas(picture.s, SDL_Rect{0, 0, 6, 4}, 13, -2, blend, canvas.s), 0);
  const std::vector<uint32_t> after = canvas.Pixels();
  EXPECT_EQ(after[1 * 16 + 15], 0xFFFFFFFFu);
  EXPECT_EQ(after[1 * 16 + 12], 0xFF102030u);
  EXPECT_EQ(after[2 * 16 + 15], 0xFF102030u);
}

TEST(CanvasBlitTest, ShownSpansFollowTheCutAndTheCell) {
  if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the exact blitters are not this SDL's";
  // Each row shows one opaque and one half-clear pixel, in other columns in
  // every row, so that a span taken from the wrong row or column leaves one
  // out.
  constexpr int kW = 8, kH = 6;
  Surface picture(kW, kH, 0x00000000u);
  std::vector<uint32_t> bare(kW * kH, 0);
  for (int y = 0; y < kH; ++y) {
    bare[y * kW + (y * 3) % kW] = 0xFF40C020u;
    bare[y * kW + (y * 5 + 2) % kW] = 0x80E01060u;
  }
  for (int y = 0; y < kH; ++y) {
    std::memcpy(static_cast<uint8_t*>(picture.s->pixels) + y * picture.s->pitch, &bare[y * kW],
                kW * 4);
  }
  const std::vector<ShownSpan> spans = FindShownSpans(picture.s);
  TextureState blend(nullptr);
  blend.blend = SDL_BLENDMODE_BLEND;
  const struct {
    SDL_Rect cell;
    int x, y;
  } draws[] = {
      {{0, 0, kW, kH}, 2, 1},   {{0, 0, kW, kH}, -3, -2}, {{0, 0, kW, kH}, 7, 5},
      {{2, 1, 5, 4}, 1, 1},     {{3, 2, 5, 4}, -2, -1},   {{1, 0, 4, 6}, 8, -3},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(std::to_string(d.cell.x) + "," + std::to_string(d.cell.y) + " at " +
                 std::to_string(d.x) + "," + std::to_string(d.y));
    Surface plain(12, 9, 0xFF102030u), told(12, 9, 0xFF102030u);
    ASSERT_EQ(BlitOntoCanvas(picture.s, d.cell, d.x, d.y, blend, plain.s), 0);
    ASSERT_EQ(BlitOntoCanvas(picture.s, d.cell, d.x, d.y, blend, told.s, spans.data()), 0);
    EXPECT_EQ(told.Pixels(), plain.Pixels());
    if (d.cell.w != kW || d.cell.h != kH) continue;
    Surface bareTold(12, 9, 0xFF102030u);
    ASSERT_EQ(BlitPixelsOntoCanvas(bare.data(), kW * 4, kW, kH, d.x, d.y, blend, bareTold.s,
                                   spans.data()),
              0);
    EXPECT_EQ(bareTold.Pixels(), plain.Pixels());
  }
}

}  // namespace
}  // namespace kit::testing
