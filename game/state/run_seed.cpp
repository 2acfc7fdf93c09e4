/*
 * Picks each new run's seed, either the forced value when one is set or else NewRunSeed, and seeds
 * the kit's generator with it.
 */
#include "game/state/run_seed.h"

#include "framework/mersenne_twister.h"
#include "kit/kit.h"

namespace {

std::optional<int32_t>& ForcedSeed() {
  static std::optional<int32_t> seed;
  return seed;
}

}  // namespace

int32_t SeedNewRun() {
  const int32_t seed = ForcedSeed() ? *ForcedSeed() : NewRunSeed();
  kit::SeedPlatformRandom(seed);
  return seed;
}

void ForceRunSeed(std::optional<int32_t> seed) { ForcedSeed() = seed; }
