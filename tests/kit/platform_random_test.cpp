/*
 * Pins kit's random generator to fixed output: raw 32-bit draws after seeding, the 1000th draw,
 * and bounded draws scaled from raw ones. Each case reseeds first, so it does not depend on the
 * draws made before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace {

struct RawCase {
  bool seeded;
  int seed;
  std::vector<uint32_t> draws;
};

TEST(PlatformRandom, RawDrawsFollowThe1998Seeding) {
  const RawCase cases[] = {
      {true, 12345, {3490534064u, 556046109u, 1094189687u, 3331274444u, 114426109u}},
      {true, 0, {477480905u, 3667282373u, 2229421029u}},
      {true, 8388606, {2455983839u, 3330194994u}},
      {true, 4357, {2867219139u, 1585203162u, 3113124129u}},
  };
  for (const RawCase& c : cases) {
    kit::SeedPlatformRandom(c.seed);
    for (size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(kit::PlatformRandomRaw(), c.draws[i]) << "seed " << c.seed << " draw " << i;
    }
  }
}

TEST(PlatformRandom, DrawThousandCrossesARegeneration) {
  kit::SeedPlatformRandom(12345);
  uint32_t last = 0;
  // Only the last of the 1000 draws is compared, so this one value stands for the whole run.
  for (int i = 0; i < 1000; ++i) last = kit::PlatformRandomRaw();
  EXPECT_EQ(last, 3555907744u);
}

struct BoundedCase {
  int seed;
  std::vector<int> maxima;
  std::vector<int> results;
};

// The expected results equal (raw × (max + 1)) >> 32 applied to the raw draws above. For example,
// 3331274444 × 601 >> 32 gives 466, where × 600 would give 465, and the product needs 64 bits.
TEST(PlatformRandom, BoundedDrawsScaleInSixtyFourBits) {
  const BoundedCase cases[] = {
      {12345, {240, 50, 360, 600, 0}, {195, 6, 91, 466, 0}},
      {12345, {440, 440, 440, 440, 440}, {358, 57, 112, 342, 11}},
      {0, {10000, 10000, 10000}, {1111, 8539, 5191}},
  };
  for (const BoundedCase& c : cases) {
    kit::SeedPlatformRandom(c.seed);
    for (size_t i = 0; i < c.maxima.size(); ++i) {
      EXPECT_EQ(kit::PlatformRandom(c.maxima[i]), c.results[i]) << "seed " << c.seed << " #" << i;
    }
  }
}

}  // namespace
