// Numbers as the bytes of a file, for the tests that write files byte by byte.
#pragma once

#include <cstdint>
#include <string>

namespace kit::testing {

// The low `bytes` bytes of `value`, least significant first.
inline std::string LittleEndian(uint32_t value, int bytes = 4) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The low `bytes` bytes of `value`, most significant first.
inline std::string BigEndian(uint32_t value, int bytes = 4) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace kit::testing
