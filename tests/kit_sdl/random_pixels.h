// Random ARGB pixels for the tests of turned pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace kit::testing {

// Random pixels, a third of them all clear black or all opaque white so
// that neighbours often differ by the most a channel can.
inline std::vector<uint32_t> RandomPixels(size_t count, std::mt19937& random) {
  std::vector<uint32_t> px(count);
  for (uint32_t& p : px) {
    const uint32_t r = random();
    p = r % 3 != 0 ? r : (r & 8) != 0 ? 0xFFFFFFFFu : 0u;
  }
  return px;
}

}  // namespace kit::testing
