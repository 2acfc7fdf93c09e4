/*
 * Derives the archive keys. key12 scrambles each byte of the repeated key text, or a fill byte
 * when the text is empty. key32 is the SHA-256 of the key text, or of a default text when it is
 * empty. XorFrom applies either key from a given key position.
 */
#include "tools/pack/pack_cipher.h"

#include "archive/pak_constants.h"
#include "archive/sha256.h"

namespace pack {

PackKeys MakePackKeys(std::string_view keyText) {
  PackKeys keys;
  for (size_t i = 0; i < archive::kKey12Bytes; ++i) {
    // A short text repeats: with "ab", indices 0 to 3 take a, b, a, b.
    const uint8_t raw = keyText.empty() ? archive::kKey12FillByte : static_cast<uint8_t>(keyText[i % keyText.size()]);
    keys.key12.push_back(archive::ScrambleKey12Byte(i, raw));
  }
  const std::string_view digestText =
      keyText.empty() ? std::string_view(archive::kDefaultKeyText, archive::kDefaultKeyTextBytes) : keyText;
  const archive::Sha256Hash digest = archive::Sha256Digest(digestText.data(), digestText.size());
  keys.key32.assign(digest.begin(), digest.end());
  // Only the stored copy is cut to kMaxKeyTextBytes; both keys above used the whole text.
  keys.keyText = std::string(keyText.substr(0, archive::kMaxKeyTextBytes));
  return keys;
}

std::vector<uint8_t> MakeFileKey(std::string_view fileKeyText) {
  const archive::Sha256Hash digest = archive::Sha256Digest(fileKeyText.data(), fileKeyText.size());
  return std::vector<uint8_t>(digest.begin(), digest.end());
}

void XorFrom(std::string* bytes, size_t begin, size_t length, const std::vector<uint8_t>& key,
             uint64_t position) {
  const uint64_t size = key.size();
  // The key index wraps around: position 30 with a 32-byte key uses key bytes 30, 31, 0, 1, and so
  // on.
  for (size_t i = 0; i < length; ++i) {
    (*bytes)[begin + i] = static_cast<char>(static_cast<uint8_t>((*bytes)[begin + i]) ^ key[(position + i) % size]);
  }
}

}  // namespace pack
