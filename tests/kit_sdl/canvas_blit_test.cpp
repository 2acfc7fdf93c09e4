// The direct blit onto the canvas at the far ends of int: a draw whose end
// lies beyond INT_MAX, or whose start lies before INT_MIN, is cut to the
// canvas without its sums wrapping round, so nothing is written outside it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "kit/sdl/canvas_blit.h"
#include "kit/sdl/sdl_rotation.h"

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
  if (!sdl_rotation::MatchesLinkedSdl()) GTEST_SKIP() << "the exact blitters are not this SDL's";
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

}  // namespace
}  // namespace kit::testing
