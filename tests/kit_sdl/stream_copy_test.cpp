// Rows copied past the caches give memcpy's bytes whatever the destination's
// alignment, the row's length and the two pitches, and touch nothing between
// the rows or past their ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/draw/stream_copy.h"

namespace kit::testing {
namespace {

TEST(StreamCopyTest, GivesMemcpysBytesAndNothingMore) {
  struct Case {
    size_t offset;  // of the destination from a 64-byte boundary
    size_t rowBytes;
    ptrdiff_t toPitch, fromPitch;
  };
  const Case cases[] = {
      {0, 2560, 2560, 2560},  // a screen row, aligned
      {4, 2560, 2600, 2564},  // misaligned, padded pitches
      {12, 200, 256, 300},    // the head and a tail around a few lines
      {4, 3, 16, 8},          // shorter than the head
      {0, 0, 32, 32},         // nothing to copy
      {5, 77, 96, 80},        // odd everything
  };
  constexpr int kRows = 5;
  constexpr uint8_t kUntouched = 0xEE;
  for (const Case& c : cases) {
    std::vector<uint8_t> from(static_cast<size_t>(c.fromPitch) * kRows);
    for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<uint8_t>(i * 7 + 3);
    std::vector<uint8_t> room(static_cast<size_t>(c.toPitch) * kRows + 128, kUntouched);
    const size_t start = (64 - reinterpret_cast<uintptr_t>(room.data()) % 64) % 64 + c.offset;
    StreamRows(room.data() + start, c.toPitch, from.data(), c.fromPitch, c.rowBytes, kRows);

    std::vector<uint8_t> expected(room.size(), kUntouched);
    for (int y = 0; y < kRows; ++y) {
      for (size_t x = 0; x < c.rowBytes; ++x) {
        expected[start + y * c.toPitch + x] = from[y * c.fromPitch + x];
      }
    }
    EXPECT_EQ(room, expected) << "offset " << c.offset << " row " << c.rowBytes;
  }
}

}  // namespace
}  // namespace kit::testing
