// The exact fills against SDL_RenderFillRect of a software renderer drawing
// into an ARGB8888 surface of random pixels (alpha too): alpha blending and
// additive blending, in both versions of the loops, for colours and alphas
// where the rounding turns, over rectangles of awkward widths in rows wider
// than they are; and the cases they do not copy leave the pixels alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/exact_fills.h"
#include "kit/sdl/draw/linked_sdl.h"
#include "blend_cases.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;

constexpr int kW = 67, kH = 9;

struct Colour {
  uint8_t r, g, b, a;
};

// Every value of each channel under the colours below comes up: the surface
// is filled with random pixels, and 67 x 9 of them cover each byte often.
const Colour kColours[] = {
    {255, 255, 255, 0},   {255, 255, 255, 1},   {255, 255, 255, 127}, {255, 255, 255, 128},
    {255, 255, 255, 254}, {255, 255, 255, 255}, {0, 0, 0, 128},       {200, 100, 16, 77},
    {1, 128, 254, 201},   {37, 0, 255, 255},
};

// w x h at (x, y): the whole surface, a single pixel, a column, and widths
// that end off the vector width.
const SDL_Rect kRects[] = {{0, 0, kW, kH}, {5, 3, 1, 1}, {66, 0, 1, 9}, {3, 2, 61, 5},
                           {0, 8, 13, 1}};

class ExactFillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "these fills are not this SDL's";
    bySdl_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(bySdl_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(bySdl_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (bySdl_) SDL_FreeSurface(bySdl_);
  }

  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * kW],
                  static_cast<const uint8_t*>(bySdl_->pixels) + y * bySdl_->pitch, kW * 4);
    }
    return pixels;
  }

  SDL_Surface* bySdl_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ExactFillsTest, BlendAndAddAreSdls) {
  std::mt19937 random(7);
  for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
    for (const Colour& c : kColours) {
      for (const SDL_Rect& rect : kRects) {
        for (Loops loops : {Loops::kBest, Loops::kBaseline}) {
          SCOPED_TRACE(std::string(mode == SDL_BLENDMODE_BLEND ? "blend" : "add") + " colour " +
                       std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                       std::to_string(c.b) + " alpha " + std::to_string(c.a) + " rect " +
                       std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                       std::to_string(rect.w) + "x" + std::to_string(rect.h) +
                       (loops == Loops::kBest ? " best loops" : " baseline loops"));
          for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bySdl_->pixels) +
                                                    y * bySdl_->pitch);
            for (int x = 0; x < kW; ++x) row[x] = random();
          }
          std::vector<uint32_t> ours = Pixels();
          ASSERT_EQ(SDL_SetRenderDrawBlendMode(renderer_, mode), 0);
          ASSERT_EQ(SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a), 0);
          ASSERT_EQ(SDL_RenderFillRect(renderer_, &rect), 0);
          SDL_RenderFlush(renderer_);
          ASSERT_TRUE(exact_fills::BlendFillArgb8888(&ours[static_cast<size_t>(rect.y) * kW + rect.x],
                                                     kW * 4, rect.w, rect.h, mode, c.r, c.g, c.b,
                                                     c.a, loops));
          const std::vector<uint32_t> theirs = Pixels();
          for (size_t i = 0; i < theirs.size(); ++i) {
            if (theirs[i] != ours[i]) {
              ADD_FAILURE() << "first difference at " << i % kW << ", " << i / kW << ": SDL "
                            << std::hex << theirs[i] << ", ours " << ours[i];
              break;
            }
          }
        }
      }
    }
  }
}

TEST_F(ExactFillsTest, CasesNotCopiedAndEmptyRectanglesTouchNothing) {
  for (const UncopiedCase& c : kUncopiedCases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::vector<uint32_t> pixels(16, 0x12345678u);
    EXPECT_EQ(exact_fills::BlendFillArgb8888(pixels.data(), 16, c.w, c.h, c.mode, 10, 20, 30, 40),
              c.copied);
    EXPECT_EQ(pixels, std::vector<uint32_t>(16, 0x12345678u));
  }
}

}  // namespace
}  // namespace kit::testing
