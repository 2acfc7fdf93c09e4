// The kit's random generator: MT19937 with the 1998 seeding. Runs are
// reproduced from their seed, so every draw here must be bit-exact and must
// never depend on drawing or time.
#include <cstdint>

#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/random_observer.h"

namespace kit {

namespace {

class PlatformGenerator {
 public:
  void Seed(uint32_t seed) {
    uint32_t x = seed;
    for (int i = 0; i < kN; ++i) {
      // Each word takes the high half of x and the high half of the next step of the 69069 linear
      // congruential sequence; x then moves on two steps.
      state_[i] = (x & 0xFFFF0000u) | ((69069u * x + 1u) >> 16);
      x = 69069u * (69069u * x + 1u) + 1u;
    }
    index_ = kN;
  }

  uint32_t Next() {
    if (index_ >= kN) {
      // Drawing before any SeedPlatformRandom call seeds with 4357. kUnseeded differs from kN, so
      // this case is told apart from a used-up block.
      if (index_ == kUnseeded) Seed(4357u);
      Regenerate();
    }
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  static constexpr int kN = 624;
  static constexpr int kM = 397;
  static constexpr int kUnseeded = kN + 1;

  void Regenerate() {
    for (int i = 0; i < kN; ++i) {
      // Indices wrap modulo kN, so the whole block is regenerated in place in a single loop.
      const uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kN] & 0x7FFFFFFFu);
      state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    index_ = 0;
  }

  uint32_t state_[kN] = {};
  int index_ = kUnseeded;
};

RandomObserver observer = nullptr;
void* observerContext = nullptr;

PlatformGenerator& Generator() {
  static PlatformGenerator generator;
  return generator;
}

}  // namespace

int SeedPlatformRandom(int seed) {
  detail::Trace("SeedPlatformRandom", {seed});
  Generator().Seed(static_cast<uint32_t>(seed));
  return 0;
}

int PlatformRandom(int max) {
  detail::Trace("PlatformRandom", {max});
  if (max < 0) return -1;
  const uint64_t draw = Generator().Next();
  // Scales the 32-bit draw to 0..max without division. With max = 5 and draw = 0x80000000, 2^31 *
  // 6 >> 32 gives 3.
  const int result = static_cast<int>((draw * (static_cast<uint64_t>(max) + 1u)) >> 32);
  if (observer) observer(observerContext, max, result);
  return result;
}

void SetRandomObserver(RandomObserver newObserver, void* context) {
  observer = newObserver;
  observerContext = context;
}

// Draws without Trace and without notifying the observer.
uint32_t PlatformRandomRaw() { return Generator().Next(); }

}  // namespace kit
