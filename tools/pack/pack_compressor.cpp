/*
 * Compresses one block greedily. At each position it follows a hash chain of earlier positions
 * whose four bytes share the hash, keeps the best match within reach, and emits either a
 * back-reference or a literal through Coder. The output starts with a header whose two sizes are
 * filled in last. The escape byte picked by ChooseEscape introduces each token, and a literal
 * equal to it is doubled.
 */
#include "tools/pack/pack_compressor.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "archive/pak_constants.h"

namespace pack {
namespace {

constexpr int kHashBits = 20;
// At most this many candidates are tried per position, which bounds the time on repetitive data at
// the cost of missing older matches.
constexpr int kMaxChain = 48;
// A match this long is taken at once, without looking further.
constexpr size_t kGoodEnough = 256;

uint32_t Hash4(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// The byte used least often in the data escapes the tokens.
uint8_t ChooseEscape(std::string_view data) {
  std::array<size_t, 256> counts{};
  for (char c : data) ++counts[static_cast<uint8_t>(c)];
  size_t best = 0;
  for (size_t b = 1; b < 256; ++b) {
    // Ties keep the lowest byte value; a byte absent from the data never needs doubling as a
    // literal.
    if (counts[b] < counts[best]) best = b;
  }
  return static_cast<uint8_t>(best);
}

void PutU32(std::string* out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// distance - 1 is stored, so one byte covers distances 1 to 0x100; for example, 256 is stored as
// 0xFF.
size_t DistanceBytes(size_t distance) { return distance <= 0x100 ? 1 : distance <= 0x10000 ? 2 : 3; }

// Bytes a back-reference token takes.
size_t TokenBytes(size_t length, size_t distance) {
  return 2 + (length - archive::kMinMatchLength >= 32 ? 1 : 0) + DistanceBytes(distance);
}

class Coder {
 public:
  explicit Coder(uint8_t escape) : escape_(escape) {}

  void Literal(uint8_t b) {
    out_.push_back(static_cast<char>(b));
    if (b == escape_) out_.push_back(static_cast<char>(b));
  }

  void Match(size_t length, size_t distance) {
    const size_t l = length - archive::kMinMatchLength;  // 0..8191
    const size_t width = DistanceBytes(distance) - 1;
    // Bits 3 to 7 hold the low five bits of l, bit 2 flags l >= 32 (its high bits follow in an
    // extra byte), and bits 0 to 1 hold the distance width minus one. For l = 40 at distance 300:
    // 8 << 3 = 64, plus 4, plus 1, gives k = 69.
    const unsigned k = static_cast<unsigned>(((l & 31) << 3) | (l >= 32 ? 4 : 0) | width);
    // Codes skip the escape's value, so an escape followed by itself reads as a literal escape
    // byte and never as a token.
    const unsigned code = k < escape_ ? k : k + 1;
    out_.push_back(static_cast<char>(escape_));
    out_.push_back(static_cast<char>(code));
    if (l >= 32) out_.push_back(static_cast<char>(l >> 5));
    const size_t d = distance - 1;
    for (size_t i = 0; i <= width; ++i) out_.push_back(static_cast<char>((d >> (8 * i)) & 0xFF));
  }

  std::string& Out() { return out_; }

 private:
  uint8_t escape_;
  std::string out_;
};

}  // namespace

std::string CompressBlock(std::string_view text) {
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  const uint8_t escape = ChooseEscape(text);
  Coder coder(escape);
  coder.Out().assign(archive::kPackedBlockHeaderBytes, '\0');
  // Byte 8 follows the two 4-byte sizes.
  coder.Out()[8] = static_cast<char>(escape);

  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  // previous[pos] links pos to the previous position with the same hash, so head[h] starts a chain
  // running back through the data.
  std::vector<int64_t> previous(n, -1);
  auto insert = [&](size_t pos) {
    // The last three positions have no four bytes to hash and stay out of the chains.
    if (pos + 4 > n) return;
    const uint32_t h = Hash4(data + pos);
    previous[pos] = head[h];
    head[h] = static_cast<int64_t>(pos);
  };

  size_t i = 0;
  while (i < n) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    if (i + archive::kMinMatchLength <= n) {
      const size_t limit = std::min(n - i, archive::kMaxMatchLength);
      int64_t candidate = head[Hash4(data + i)];
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const size_t distance = i - static_cast<size_t>(candidate);
        if (distance > archive::kMaxMatchDistance) break;
        const uint8_t* a = data + candidate;
        const uint8_t* b = data + i;
        // A candidate can beat the best only if it also matches at index bestLength, so others are
        // skipped without a full compare.
        if (bestLength == 0 || (bestLength < limit && a[bestLength] == b[bestLength])) {
          size_t length = 0;
          while (length < limit && a[length] == b[length]) ++length;
          // A longer match, or as long but nearer (a cheaper token).
          if (length > bestLength) {
            bestLength = length;
            bestDistance = distance;
            if (length >= kGoodEnough || length == limit) break;
          }
        }
        candidate = previous[static_cast<size_t>(candidate)];
      }
    }
    // A match is taken only when its token is shorter than the bytes it covers; for example, a
    // 4-byte match at distance 300 would need a 4-byte token, so it is written as literals.
    if (bestLength >= archive::kMinMatchLength && bestLength > TokenBytes(bestLength, bestDistance)) {
      coder.Match(bestLength, bestDistance);
      // Every covered position joins the chains, so later matches can reach into this one.
      for (size_t j = 0; j < bestLength; ++j) insert(i + j);
      i += bestLength;
    } else {
      coder.Literal(data[i]);
      insert(i);
      ++i;
    }
  }

  std::string& out = coder.Out();
  PutU32(&out, 0, static_cast<uint32_t>(n));
  // The packed size counts the header as well.
  PutU32(&out, 4, static_cast<uint32_t>(out.size()));
  return out;
}

}  // namespace pack
