// The kit's turn of a picture against SDL's own: for a table of pictures
// (one pixel, odd, even, long), angles (every quadrant, whole quarters and
// whole turns, angles a hair off a quarter, negative and large), draw sizes
// with fractional halves (so centres off the pixel grid), smooth and
// nearest pixels, every mirroring and both versions of the loops, the
// turned picture placed where the renderer places it holds the pixels
// SDL_RenderCopyExF draws with SDL's software renderer, unblended, over a
// cleared surface. (Unblended, SDL leaves the surface alone outside the
// turned picture's shape, where the kit's turned picture is clear.)
#include "kit/sdl/draw/picture_turn.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/linked_sdl.h"
#include "kit/sdl/draw/vector_loops.h"
#include "random_pixels.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;

constexpr int kTargetSide = 320;
constexpr uint32_t kBackground = 0x12345678u;

struct Case {
  int w, h;
  float extra_w, extra_h;  // the fraction the draw's size has past w x h
  double degrees;
};

constexpr Case kCases[] = {
    {1, 1, 0.0f, 0.0f, 33.0},
    {2, 3, 0.5f, 0.25f, 252.1},
    {21, 13, 0.0f, 0.5f, 45.0},
    {26, 60, 0.25f, 0.75f, -254.6},
    {37, 29, 0.5f, 0.0f, 90.0},
    {37, 29, 0.0f, 0.0f, -90.0},
    {16, 9, 0.75f, 0.5f, 180.0},
    {9, 16, 0.5f, 0.5f, 630.0},
    {24, 24, 0.0f, 0.0f, 360.0},
    {4, 36, 0.25f, 0.75f, 90.000000001},
    {34, 51, 0.5f, 0.75f, 269.999999999},
    {40, 7, 0.0f, 0.25f, 12345.678},
    {64, 64, 0.5f, 0.5f, -0.001},
    {120, 6, 0.0f, 0.0f, 171.0},
    {150, 90, 0.5f, 0.25f, 30.0},
    {97, 61, 0.0f, 0.5f, -137.25},
};

class PictureTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's turn is not this SDL's";
    target_ =
        SDL_CreateRGBSurfaceWithFormat(0, kTargetSide, kTargetSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }

  // What SDL draws of `picture` (w x h) at `dst`.
  std::vector<uint32_t> SdlDraws(std::vector<uint32_t>& picture, int w, int h, const SDL_FRect& dst,
                                 double degrees, bool smooth, int flip) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_FillRect(target_, nullptr, kBackground);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
    std::vector<uint32_t> drawn(static_cast<size_t>(kTargetSide) * kTargetSide);
    for (int y = 0; y < kTargetSide; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch);
      std::copy(row, row + kTargetSide, drawn.begin() + static_cast<ptrdiff_t>(y) * kTargetSide);
    }
    return drawn;
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PictureTurnTest, TurnedPicturesHoldTheSdlRenderersPixels) {
  std::mt19937 random(7);
  for (const Case& c : kCases) {
    std::vector<uint32_t> picture = RandomPixels(static_cast<size_t>(c.w) * c.h, random);
    // About the middle of the target, at a fractional place.
    const SDL_FRect dst{static_cast<float>(160 - c.w / 2) + c.extra_h * 3,
                        static_cast<float>(160 - c.h / 2) + 0.5f + c.extra_w, c.w + c.extra_w,
                        c.h + c.extra_h};
    const SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
    const picture_turn::PixelGrid from{reinterpret_cast<uint8_t*>(picture.data()), c.w, c.h,
                                       c.w * 4};
    for (int flip = 0; flip < 4; ++flip) {
      // SDL copies an unflipped draw by whole turns without turning it.
      if (flip == 0 && static_cast<int>(c.degrees / 360) == c.degrees / 360) continue;
      for (const bool smooth : {true, false}) {
        const std::vector<uint32_t> sdl = SdlDraws(picture, c.w, c.h, dst, c.degrees, smooth, flip);
        const picture_turn::TurnPlan plan = picture_turn::PlanTurn(
            c.w, c.h, c.degrees, centre, smooth, (flip & SDL_FLIP_HORIZONTAL) != 0,
            (flip & SDL_FLIP_VERTICAL) != 0);
        ASSERT_GT(plan.box.w, 0);
        ASSERT_GT(plan.box.h, 0);
        for (const Loops loops : {Loops::kBest, Loops::kBaseline}) {
          const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " by " +
                                   std::to_string(c.degrees) + " flip " + std::to_string(flip) +
                                   (smooth ? " smooth" : " nearest") +
                                   (loops == Loops::kBest ? "" : ", baseline loops");
          std::vector<uint32_t> turned(static_cast<size_t>(plan.box.w) * plan.box.h, 0);
          const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(turned.data()), plan.box.w,
                                           plan.box.h, plan.box.w * 4};
          picture_turn::TurnPicture(from, to, plan, loops);
          // The renderer puts the box at the draw's whole-pixel corner plus
          // the box's offset; everything else stays background.
          std::vector<uint32_t> kit(sdl.size(), kBackground);
          const int left = static_cast<int>(dst.x) + plan.box.x;
          const int top = static_cast<int>(dst.y) + plan.box.y;
          for (int y = 0; y < plan.box.h; ++y) {
            for (int x = 0; x < plan.box.w; ++x) {
              kit[static_cast<size_t>(top + y) * kTargetSide + left + x] =
                  turned[static_cast<size_t>(y) * plan.box.w + x];
            }
          }
          int wrong = 0, shown = 0;
          for (size_t i = 0; i < sdl.size(); ++i) {
            shown += kit[i] != kBackground && kit[i] != 0;
            wrong += sdl[i] != kit[i] && !(kit[i] == 0 && sdl[i] == kBackground);
          }
          EXPECT_EQ(wrong, 0) << what;
          if (c.w > 2 && c.h > 2) {
            EXPECT_GT(shown, 0) << what;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kit::testing
