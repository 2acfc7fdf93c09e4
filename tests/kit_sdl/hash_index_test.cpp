// The fixed-size hash index against a standard map, through adds, changes
// and removals of hashes that crowd a few home slots (at the table's end
// too, so that runs wrap round): every hash is found with its index, and
// removed ones are not.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "kit/sdl/draw/hash_index.h"

namespace kit::testing {
namespace {

TEST(HashIndexTest, AgreesWithAMapThroughCrowdedRunsAndRemovals) {
  constexpr size_t kMost = 20;  // a table of 64 slots
  HashIndex index(kMost);
  std::unordered_map<uint64_t, uint32_t> expected;
  std::mt19937_64 random(12345);
  // Hashes whose home (the bits above the lowest) is one of three slots:
  // the first, one in the middle and the last.
  const auto crowded = [&] {
    const uint64_t homes[] = {0, 31, 63};
    const uint64_t home = homes[random() % 3];
    return (random() << 7) | (home << 1) | 1;
  };
  std::vector<uint64_t> known;
  for (int step = 0; step < 5000; ++step) {
    const bool add = expected.size() < kMost && (known.empty() || random() % 3 != 0);
    if (add) {
      const uint64_t hash = crowded();
      const auto value = static_cast<uint32_t>(random() % 1000);
      index.Set(hash, value);
      if (!expected.count(hash)) known.push_back(hash);
      expected[hash] = value;
    } else {
      const size_t pick = random() % known.size();
      index.Erase(known[pick]);
      expected.erase(known[pick]);
      known.erase(known.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    for (const auto& [hash, value] : expected) {
      ASSERT_EQ(index.Find(hash), static_cast<int>(value)) << "step " << step;
    }
    ASSERT_EQ(index.Find(crowded()), -1) << "step " << step;  // most likely never added
  }
  index.Clear();
  for (const auto& [hash, value] : expected) EXPECT_EQ(index.Find(hash), -1);
}

}  // namespace
}  // namespace kit::testing
