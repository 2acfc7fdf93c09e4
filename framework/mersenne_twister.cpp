/*
 * Random number generator whose state is refilled as a whole batch when its words run out; GenRand
 * tempers and hands out one state word per call. It is seeded either from the clock through
 * std::rand or from a given key array. Run seeds are taken from it.
 */
#include "framework/mersenne_twister.h"

#include <cstdlib>
#include <ctime>

MersenneTwister::MersenneTwister() {
  // This also reseeds std::rand for the whole process.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (uint32_t& word : key) word = static_cast<uint32_t>(std::rand());
  InitByArray(key);
}

MersenneTwister::MersenneTwister(std::span<const uint32_t> seedKey) {
  for (size_t i = 0; i < key.size() && i < seedKey.size(); ++i) key[i] = seedKey[i];
  // The whole of seedKey seeds the state, even past the length of key.
  InitByArray(seedKey);
}

void MersenneTwister::InitGenRand(uint32_t seed) {
  state[0] = seed;
  for (uint32_t j = 1; j < kStateSize; ++j) {
    state[j] = 1812433253u * (state[j - 1] ^ (state[j - 1] >> 30)) + j;
  }
  // With left at 1, the first GenRand refills the state before reading it.
  left = 1;
  initf = 1;
}

void MersenneTwister::InitByArray(std::span<const uint32_t> seedKey) {
  InitGenRand(19650218u);
  const uint32_t length = static_cast<uint32_t>(seedKey.size());
  uint32_t i = 1;
  uint32_t j = 0;
  for (uint32_t k = (kStateSize > length ? kStateSize : length); k; --k) {
    state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) +
               (length ? seedKey[j] : 0u) + j;
    ++i;
    ++j;
    if (i >= kStateSize) {
      state[0] = state[kStateSize - 1];
      i = 1;
    }
    if (j >= length) j = 0;
  }
  for (uint32_t k = kStateSize - 1; k; --k) {
    state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) - i;
    ++i;
    if (i >= kStateSize) {
      state[0] = state[kStateSize - 1];
      i = 1;
    }
  }
  state[0] = 0x80000000u;  // a non-zero initial state is assured
  left = 1;
  initf = 1;
}

void MersenneTwister::NextState() {
  constexpr int kM = 397;
  // A generator never seeded falls back to a fixed seed.
  if (initf == 0) InitGenRand(5489u);
  left = kStateSize;
  next = 0;
  auto mix = [this](uint32_t u, uint32_t v) {
    return (((u & upperMask) | (v & lowerMask)) >> 1) ^ ((v & 1u) ? matrixA : 0u);
  };
  int p = 0;
  for (; p < kStateSize - kM; ++p) state[p] = state[p + kM] ^ mix(state[p], state[p + 1]);
  for (; p < kStateSize - 1; ++p) {
    state[p] = state[p + kM - kStateSize] ^ mix(state[p], state[p + 1]);
  }
  state[p] = state[p + kM - kStateSize] ^ mix(state[p], state[0]);
}

uint32_t MersenneTwister::GenRand() {
  // left counts down the unread words; reaching 0 refills the state and sets next back to 0.
  if (--left == 0) NextState();
  uint32_t y = state[next++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= (y >> 18);
  return y;
}

int32_t RunSeedFrom(MersenneTwister& generator) {
  // The modulo keeps the seed in 0..0x7FFFFE, so it is never negative; for example, GenRand giving
  // 0x7FFFFF yields 0.
  return static_cast<int32_t>(generator.GenRand() % 0x7FFFFFu);
}

int32_t NewRunSeed() {
  // Each call makes a fresh clock-seeded generator.
  MersenneTwister generator;
  return RunSeedFrom(generator);
}
