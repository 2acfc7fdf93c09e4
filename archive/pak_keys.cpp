/*
 * Builds the archive keys and applies them by XOR. Key12 repeats the key text over kKey12Bytes
 * bytes and scrambles each byte by its index; Key32 is the SHA-256 of the key text. XorWithKey
 * first aligns to the key's period at keyPosition, then XORs whole periods word by word. The read
 * helpers read through ReadAt and XOR only the bytes actually read.
 */
#include "archive/pak_keys.h"


#include <cstring>

#include "archive/read_at.h"
#include "archive/sha256.h"

namespace archive {
namespace {

// XOR with a key of N bytes: single bytes up to the key's start, then whole
// key periods in 32-bit words, then the remaining bytes.
template <size_t N>
void XorWithKey(uint8_t* p, size_t length, uint64_t keyPosition, const std::array<uint8_t, N>& key) {
  // Worked: with N 12 and key position 26, k starts at 2, so bytes 0 to 9 use key bytes 2 to 11
  // one at a time, and the next byte starts a period at key byte 0.
  size_t k = static_cast<size_t>(keyPosition % N);
  size_t i = 0;
  while (i < length && k != 0) {
    p[i++] ^= key[k];
    k = (k + 1) % N;
  }
  static_assert(N % 4 == 0);
  uint32_t words[N / 4];
  // Copying the key into words and the data through memcpy avoids alignment needs, and XOR by word
  // equals XOR by byte in any byte order.
  std::memcpy(words, key.data(), N);
  for (; length - i >= N; i += N) {
    for (size_t w = 0; w < N / 4; ++w) {
      uint32_t v;
      std::memcpy(&v, p + i + w * 4, 4);
      v ^= words[w];
      std::memcpy(p + i + w * 4, &v, 4);
    }
  }
  // The tail starts at key byte 0 because the loop before stopped on a period boundary.
  for (size_t j = 0; i < length; ++i, ++j) p[i] ^= key[j];
}


}  // namespace

PakKey12 PakMakeKey12(std::string_view keyText) {
  PakKey12 key;
  for (size_t i = 0; i < kKey12Bytes; ++i) {
    // The text repeats with the text's length as period; e.g. a 5-byte text fills key bytes 5 to 9
    // with text bytes 0 to 4 again.
    const uint8_t base = keyText.empty() ? kKey12FillByte
                                         : static_cast<uint8_t>(keyText[i % keyText.size()]);
    key[i] = ScrambleKey12Byte(i, base);
  }
  return key;
}

PakKey12 PakMakeKey12(const char* keyText) {
  return PakMakeKey12(keyText == nullptr ? std::string_view() : std::string_view(keyText));
}

PakKey12 PakFallbackKey12() {
  PakKey12 key;
  key.fill(kFallbackKeyByte);
  return key;
}

PakKey32 PakMakeKey32(std::string_view keyText) {
  if (keyText.empty()) keyText = std::string_view(kDefaultKeyText, kDefaultKeyTextBytes);
  return Sha256Digest(keyText.data(), keyText.size());
}

void PakXorKey12(void* bytes, size_t length, uint64_t keyPosition, const PakKey12& key) {
  XorWithKey(static_cast<uint8_t*>(bytes), length, keyPosition, key);
}

void PakXorKey32(void* bytes, size_t length, uint64_t keyPosition, const PakKey32& key) {
  XorWithKey(static_cast<uint8_t*>(bytes), length, keyPosition, key);
}

int64_t PakReadXorKey12(void* buffer, size_t length, int descriptor, uint64_t fileOffset,
                        const PakKey12& key, int64_t keyPosition) {
  const int64_t n = ReadAt(descriptor, fileOffset, buffer, length);
  if (n > 0) {
    const uint64_t position = keyPosition == -1 ? fileOffset : static_cast<uint64_t>(keyPosition);
    PakXorKey12(buffer, static_cast<size_t>(n), position, key);
  }
  return n;
}

int64_t PakReadXorKey32(void* buffer, size_t length, int descriptor, uint64_t fileOffset,
                        const PakKey32& key, uint64_t keyPosition) {
  const int64_t n = ReadAt(descriptor, fileOffset, buffer, length);
  // Nothing is XORed on a failed or empty read, and a short read deciphers only the n bytes it
  // got.
  if (n > 0) PakXorKey32(buffer, static_cast<size_t>(n), keyPosition, key);
  return n;
}

}  // namespace archive
