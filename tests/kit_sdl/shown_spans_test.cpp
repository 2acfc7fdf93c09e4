// The shown span of a row runs from its first pixel that is not clear to one
// past its last, whatever lies between; a row clear throughout has none.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/draw/shown_spans.h"

namespace kit::testing {
namespace {

TEST(ShownSpansTest, FromTheFirstPixelShownToThePastTheLast) {
  constexpr uint32_t o = 0x00FFFFFFu;  // clear, whatever its colour
  constexpr uint32_t X = 0xFF000000u;
  constexpr uint32_t f = 0x01000000u;  // the faintest alpha still shows
  constexpr int kW = 6;
  const std::vector<uint32_t> rows[] = {
      {o, o, o, o, o, o}, {X, X, X, X, X, X}, {o, o, f, o, o, o},
      {o, X, o, o, X, o}, {X, o, o, o, o, o}, {o, o, o, o, o, f},
  };
  const ShownSpan expected[] = {{0, 0}, {0, 6}, {2, 3}, {1, 5}, {0, 1}, {5, 6}};
  // Rows a pitch wider than themselves, the padding shown, which must not
  // count.
  constexpr int kPitchPixels = kW + 2;
  std::vector<uint32_t> pixels;
  for (const auto& row : rows) {
    pixels.insert(pixels.end(), row.begin(), row.end());
    pixels.insert(pixels.end(), {X, X});
  }
  const std::vector<ShownSpan> spans =
      FindShownSpans(pixels.data(), kPitchPixels * 4, kW, static_cast<int>(std::size(rows)));
  ASSERT_EQ(spans.size(), std::size(expected));
  for (size_t y = 0; y < spans.size(); ++y) {
    EXPECT_EQ(spans[y].first, expected[y].first) << "row " << y;
    EXPECT_EQ(spans[y].end, expected[y].end) << "row " << y;
  }
}

}  // namespace
}  // namespace kit::testing
