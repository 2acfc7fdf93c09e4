// A part of a turn against the whole turn it is cut from: for long and odd
// pictures, angles of every quadrant (near quarters, negative, large), the
// smooth and the nearest-pixel turn, every mirroring, both versions of the
// loops, and parts from the whole box down to one pixel, each row of the part
// holds the whole turn's pixels inside its span and nothing outside it that
// the whole turn shows; pixels outside the spans are left as they were. Turns
// by whole quarters, and parts outside the box, are refused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/linked_sdl.h"
#include "kit/sdl/draw/picture_turn.h"
#include "kit/sdl/draw/vector_loops.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;

struct Case {
  int w, h;
  double degrees;
  int smooth, flipX, flipY;
};

constexpr Case kCases[] = {
    {200, 12, 30.0, 1, 0, 0},   {200, 12, -100.5, 1, 1, 0}, {37, 29, 200.25, 1, 0, 1},
    {37, 29, 89.99, 1, 1, 1},   {64, 64, 7.0, 0, 0, 0},     {3, 2, 45.0, 1, 0, 0},
    {90, 5, 12345.6, 0, 1, 1},  {5, 90, -0.01, 1, 0, 0},
};

// The parts of a w x h box: the whole, its halves, a corner, a row, a
// column, one pixel, the middle.
std::vector<SDL_Rect> PartsOf(int w, int h) {
  return {{0, 0, w, h},          {0, 0, (w + 1) / 2, h}, {w / 2, 0, w - w / 2, h},
          {0, h / 2, w, h - h / 2}, {w - (w + 2) / 3, h - (h + 2) / 3, (w + 2) / 3, (h + 2) / 3},
          {0, h / 3, w, 1},      {w / 2, 0, 1, h},       {w / 2, h / 2, 1, 1},
          {w / 4, h / 4, (w + 1) / 2, (h + 1) / 2}};
}

constexpr uint32_t kUntouched = 0xDEADBEEF;

TEST(TurnedPartTest, EachRowHoldsTheWholeTurnsPixelsWithinItsSpan) {
  if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's turn is not this SDL's";
  std::mt19937 random(11);
  for (const Case& c : kCases) {
    std::vector<uint32_t> picture(static_cast<size_t>(c.w) * c.h);
    for (uint32_t& p : picture) p = random();
    const picture_turn::PixelGrid from{reinterpret_cast<uint8_t*>(picture.data()), c.w, c.h,
                                       c.w * 4};
    const SDL_FPoint centre{c.w / 2.0f, c.h / 2.0f};
    const picture_turn::TurnPlan plan = picture_turn::PlanTurn(
        c.w, c.h, c.degrees, centre, c.smooth != 0, c.flipX != 0, c.flipY != 0);
    const SDL_Rect box = plan.box;
    std::vector<uint32_t> whole(static_cast<size_t>(box.w) * box.h, 0);
    const picture_turn::PixelGrid wholeTo{reinterpret_cast<uint8_t*>(whole.data()), box.w, box.h,
                                          box.w * 4};
    picture_turn::TurnPicture(from, wholeTo, plan);
    for (const Loops loops : {Loops::kBest, Loops::kBaseline}) {
      for (const SDL_Rect& part : PartsOf(box.w, box.h)) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " by " +
                                 std::to_string(c.degrees) + ", part at " +
                                 std::to_string(part.x) + "," + std::to_string(part.y) + " " +
                                 std::to_string(part.w) + "x" + std::to_string(part.h) +
                                 (loops == Loops::kBest ? "" : ", baseline loops");
        std::vector<uint32_t> made(static_cast<size_t>(part.w) * part.h, kUntouched);
        std::vector<ShownSpan> spans(static_cast<size_t>(part.h));
        const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(made.data()), part.w, part.h,
                                         part.w * 4};
        ASSERT_TRUE(picture_turn::TurnPartOfPicture(from, to, plan, part, spans.data(), loops))
            << what;
        int wrong = 0, shown = 0;
        for (int y = 0; y < part.h; ++y) {
          const ShownSpan span = spans[static_cast<size_t>(y)];
          ASSERT_LE(0, span.first) << what;
          ASSERT_LE(span.first, span.end) << what;
          ASSERT_LE(span.end, part.w) << what;
          for (int x = 0; x < part.w; ++x) {
            const uint32_t want = whole[static_cast<size_t>(part.y + y) * box.w + part.x + x];
            const uint32_t got = made[static_cast<size_t>(y) * part.w + x];
            const bool inside = x >= span.first && x < span.end;
            wrong += inside ? got != want : (want != 0 || got != kUntouched);
            shown += want != 0;
          }
        }
        EXPECT_EQ(wrong, 0) << what;
        if (part.w == box.w && part.h == box.h) {
          EXPECT_GT(shown, 0) << what;
        }
      }
    }
  }
}

TEST(TurnedPartTest, QuarterTurnsAndPartsOutsideTheBoxAreRefused) {
  if (!linked_sdl::MatchesKitPixels()) GTEST_SKIP() << "the kit's turn is not this SDL's";
  std::vector<uint32_t> picture(16 * 8, 0xFF808080u);
  const picture_turn::PixelGrid from{reinterpret_cast<uint8_t*>(picture.data()), 16, 8, 64};
  const SDL_FPoint centre{8.0f, 4.0f};
  const struct {
    const char* what;
    double degrees;
    SDL_Rect part;
  } refused[] = {
      {"a quarter turn", 90.0, {0, 0, 2, 2}},
      {"a whole turn back", -360.0, {0, 0, 2, 2}},
      {"a part past the box", 30.0, {0, 0, 400, 2}},
      {"a part before the box", 30.0, {-1, 0, 2, 2}},
      {"an empty part", 30.0, {0, 0, 0, 2}},
  };
  for (const auto& r : refused) {
    const picture_turn::TurnPlan plan =
        picture_turn::PlanTurn(16, 8, r.degrees, centre, true, false, false);
    std::vector<uint32_t> made(800, kUntouched);
    std::vector<ShownSpan> spans(2);
    const picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(made.data()), r.part.w, r.part.h,
                                     r.part.w * 4};
    EXPECT_FALSE(picture_turn::TurnPartOfPicture(from, to, plan, r.part, spans.data()))
        << r.what;
    EXPECT_EQ(made[0], kUntouched) << r.what;
  }
}

}  // namespace
}  // namespace kit::testing
