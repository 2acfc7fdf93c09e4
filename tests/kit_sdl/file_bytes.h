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

// Bits packed as Vorbis packs its headers and packets: from each byte's
// least significant bit up.
class VorbisBits {
 public:
  void Put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (used_ % 8 == 0) bytes_ += '\0';
      if ((value >> i) & 1) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (used_ % 8)));
      ++used_;
    }
  }
  void Text(const std::string& text) {
    for (char c : text) Put(static_cast<unsigned char>(c), 8);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int used_ = 0;
};

}  // namespace kit::testing
