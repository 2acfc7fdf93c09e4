// The packer's side of the archive ciphering: the keys made from the key
// text, and XOR from a key position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct PackKeys {
  std::vector<uint8_t> key12;  // 12 bytes
  std::vector<uint8_t> key32;  // 32 bytes
  std::string keyText;         // as kept in the archive (at most 63 bytes)
};

// The keys of an archive written with `keyText` ("" = none).
PackKeys MakePackKeys(std::string_view keyText);

// The 32-byte key of one version-7 file, from its key text.
std::vector<uint8_t> MakeFileKey(std::string_view fileKeyText);

// XORs the bytes with `key`, the first byte taking key byte `position`
// modulo the key's length.
void XorFrom(std::string* bytes, size_t begin, size_t length, const std::vector<uint8_t>& key,
             uint64_t position);

}  // namespace pack
