// The game's own MT19937 generator, seeded from the clock through the C
// library's rand. It only makes fresh run seeds and the game-over screen's
// rolling digits; it is never replayed.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class MersenneTwister {
 public:
  static constexpr int kStateSize = 624;
  static constexpr int kKeyLength = 50;

  // srand(time(NULL)); key[i] = rand() for i = 0..49; init_by_array(key).
  MersenneTwister();
  // init_by_array with the given key (for reproducible sequences).
  explicit MersenneTwister(std::span<const uint32_t> key);

  // The next MT19937 output.
  uint32_t GenRand();
  // Regenerates the 624-word state.
  void NextState();

 private:
  void InitGenRand(uint32_t seed);
  void InitByArray(std::span<const uint32_t> key);

  uint32_t matrixA = 0x9908B0DFu;
  uint32_t upperMask = 0x80000000u;
  uint32_t lowerMask = 0x7FFFFFFFu;
  std::array<uint32_t, kStateSize> state{};
  int32_t left = 1;
  int32_t initf = 0;
  // Index of the next word to temper (an index, so copies stay valid).
  int32_t next = 0;
  std::array<uint32_t, kKeyLength> key{};
};

// A run seed from a generator: its next output modulo 0x7FFFFF, so
// 0..8388606.
int32_t RunSeedFrom(MersenneTwister& generator);
// A fresh seed for a run: RunSeedFrom a new clock-seeded generator.
int32_t NewRunSeed();
