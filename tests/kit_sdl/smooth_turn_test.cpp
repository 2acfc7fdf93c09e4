// The AVX2 rows of a smooth turn against the scalar loop they stand in for:
// byte for byte the same destination, for a table of pictures (from 1x1 to
// 300 wide, pitches wider than the rows), angles (near but off multiples of
// 90, negative, large), centres on and off the middle, and every mirroring,
// over random pixels with every alpha and many extreme neighbours. The
// destination starts full of random pixels with guard pixels past each row,
// so a pixel written that the scalar loop leaves alone shows too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/picture_turn.h"
#include "kit/sdl/draw/vector_loops.h"
#include "random_pixels.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;

struct Case {
  int w, h;
  int pitch_pad;  // pixels past each source row
  double degrees;
  float cx, cy;   // the centre, as a share of the width and height
};

constexpr Case kCases[] = {
    {1, 1, 0, 33.0, 0.5f, 0.5f},        {2, 2, 0, 45.0, 0.5f, 0.5f},
    {2, 2, 3, -17.25, 0.0f, 1.0f},      {3, 5, 1, 89.999, 0.5f, 0.5f},
    {5, 3, 0, 90.0001, 0.2f, 0.9f},     {12, 12, 0, 179.99, 0.5f, 0.5f},
    {13, 11, 7, -0.001, 0.5f, 0.5f},    {25, 25, 0, 270.5, 0.5f, 0.5f},
    {25, 25, 2, -123.456, 1.7f, -0.4f}, {64, 64, 0, 30.0, 0.5f, 0.5f},
    {64, 64, 16, 359.9999, 0.3f, 0.7f}, {17, 100, 1, 12345.678, 0.5f, 0.5f},
    {100, 9, 0, -98765.4321, 0.5f, 0.0f}, {300, 7, 5, 1.5, 0.5f, 0.5f},
    {300, 41, 0, -60.0, 0.25f, 0.5f},   {97, 203, 3, 0.37, 0.5f, 0.5f},
};

// Destination rows are three pixels wider than the turned box.
constexpr int kGuard = 3;

using Turning = picture_turn::TurnPlan;

Turning Geometry(const Case& c) {
  const SDL_FPoint centre{c.cx * static_cast<float>(c.w), c.cy * static_cast<float>(c.h)};
  return picture_turn::PlanTurn(c.w, c.h, c.degrees, centre, true, false, false);
}

std::vector<uint32_t> Turn(const Case& c, Turning t, int flip_x, int flip_y,
                           std::vector<uint32_t> source, std::vector<uint32_t> dest, Loops loops) {
  const int pitch = (c.w + c.pitch_pad) * 4;
  const picture_turn::PixelGrid from{reinterpret_cast<uint8_t*>(source.data()), c.w, c.h, pitch};
  const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(dest.data()), t.box.w, t.box.h,
                                   (t.box.w + kGuard) * 4};
  t.mirror_x = flip_x != 0;
  t.mirror_y = flip_y != 0;
  picture_turn::TurnPicture(from, to, t, loops);
  return dest;
}

TEST(SmoothTurnTest, Avx2RowsMakeTheScalarLoopsPixels) {
  if (!vector_loops::HasAvx2()) {
    GTEST_SKIP() << "this processor has no AVX2: only the scalar loop runs, nothing to compare";
  }
  std::mt19937 random(20240611);
  for (const Case& c : kCases) {
    const std::vector<uint32_t> source =
        RandomPixels(static_cast<size_t>(c.w + c.pitch_pad) * c.h, random);
    const Turning t = Geometry(c);
    const std::vector<uint32_t> dest =
        RandomPixels(static_cast<size_t>(t.box.w + kGuard) * t.box.h, random);
    for (int flips = 0; flips < 4; ++flips) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " by " +
                   std::to_string(c.degrees) + " flips " + std::to_string(flips));
      const std::vector<uint32_t> scalar =
          Turn(c, t, flips & 1, flips >> 1, source, dest, Loops::kBaseline);
      const std::vector<uint32_t> avx2 =
          Turn(c, t, flips & 1, flips >> 1, source, dest, Loops::kBest);
      if (c.w > 2 && c.h > 2) {
        ASSERT_NE(scalar, dest);  // the turn wrote something
      }
      for (size_t i = 0; i < scalar.size(); ++i) {
        ASSERT_EQ(scalar[i], avx2[i]) << "first difference at " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kit::testing
