// The fixed constants of the PAK archive format that both the reader and the
// packer must agree on. Changing any of them makes every existing archive
// unreadable, so they are frozen here, beside this description.
//
// Key making (the 12-byte key K12):
//   - A key text of L bytes is repeated from its start until 12 bytes are
//     filled (the first 12 bytes when L >= 12). Without a key text (or with
//     an empty one) the 12 bytes are all kKey12FillByte.
//   - Byte i of those 12 is then changed by kKey12Scramble[i]: first a
//     left rotation by `rotate` bits (0 = none), then a complement when
//     `complement` is set, then an XOR with `xorValue`.
//   - The fallback key is 12 bytes of kFallbackKeyByte with no scramble.
//     Being 0x00, it leaves bytes as they are: an archive written without
//     any ciphering still opens (except version 7, whose header and tables
//     always use K32).
//   - K32 is the SHA-256 digest of the key text, or of kDefaultKeyText.
//
// The default K12 begins FF 5A, the default K32 (SHA-256 of "QMTYV") begins
// AD 8F and the fallback key 00 00: no two of them agree in either of the
// first two bytes, so the key probe on the magic cannot accept a wrong key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

// The first two bytes of every archive, once deciphered: 0x44 0x58.
constexpr uint16_t kPakMagic = 0x5844;
constexpr uint16_t kPakNewestVersion = 7;

constexpr size_t kKey12Bytes = 12;
constexpr size_t kKey32Bytes = 32;

// The key text behind K32 when an archive has none.
constexpr char kDefaultKeyText[] = "QMTYV";
constexpr size_t kDefaultKeyTextBytes = 5;

// Longest key text kept by an archive (longer texts are cut).
constexpr size_t kMaxKeyTextBytes = 63;

constexpr uint8_t kKey12FillByte = 0xA5;
constexpr uint8_t kFallbackKeyByte = 0x00;

struct Key12ScrambleStep {
  uint8_t rotate;      // left rotation in bits, 0..7
  bool complement;     // bitwise NOT after the rotation
  uint8_t xorValue;    // XOR applied last (0 = none)
};

constexpr std::array<Key12ScrambleStep, kKey12Bytes> kKey12Scramble = {{
    {0, false, 0x5A},  // XOR 0x5A
    {0, true, 0x00},   // complement
    {3, false, 0x00},  // rotate 3
    {1, true, 0x00},   // rotate 1, complement
    {0, false, 0xC3},  // XOR 0xC3
    {5, false, 0x1D},  // rotate 5, XOR 0x1D
    {0, true, 0x00},   // complement
    {2, false, 0x00},  // rotate 2
    {0, false, 0x96},  // XOR 0x96
    {7, true, 0x00},   // rotate 7, complement
    {4, false, 0xE8},  // rotate 4, XOR 0xE8
    {6, false, 0x00},  // rotate 6
}};

constexpr uint8_t ScrambleKey12Byte(size_t position, uint8_t value) {
  const Key12ScrambleStep& step = kKey12Scramble[position % kKey12Bytes];
  uint8_t v = value;
  if (step.rotate != 0) {
    v = static_cast<uint8_t>((v << step.rotate) | (v >> (8 - step.rotate)));
  }
  if (step.complement) v = static_cast<uint8_t>(~v);
  return static_cast<uint8_t>(v ^ step.xorValue);
}

// Attribute bit of a folder entry; files get kPakFileAttribute.
constexpr uint64_t kPakFolderAttribute = 0x10;
constexpr uint64_t kPakFileAttribute = 0x20;

// Packed blocks: 4 bytes expanded size, 4 bytes packed size, the escape byte.
constexpr size_t kPackedBlockHeaderBytes = 9;
constexpr size_t kMinMatchLength = 4;
constexpr size_t kMaxMatchLength = 8195;
constexpr size_t kMaxMatchDistance = size_t{1} << 24;

}  // namespace archive
