/*
 * Computes SHA-256 digests: Sha256Block compresses one 64-byte block into an eight-word state, and
 * Sha256Stream feeds it whole blocks while buffering any partial block between Update calls. Final
 * pads a copy of the state, so a stream can keep growing after a digest is taken. Sha256Digest is
 * a one-shot stream, and Sha256Text turns the 32 digest bytes into hex.
 */
#include "archive/sha256.h"

#include <algorithm>
#include <cstring>

namespace archive {
namespace {

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Valid for n from 1 to 31, and every caller passes a constant in that range.
constexpr uint32_t RotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256State Sha256Initial() {
  return {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
}

void Sha256Block(Sha256State& state, const uint8_t* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    // Reads the block as sixteen big-endian words, so bytes 0 to 3 become w[0] with byte 0
    // highest.
    w[i] = (uint32_t{block[i * 4]} << 24) | (uint32_t{block[i * 4 + 1]} << 16) |
           (uint32_t{block[i * 4 + 2]} << 8) | uint32_t{block[i * 4 + 3]};
  }
  // Expands the sixteen words to the 64-entry schedule, one entry per round, each built from four
  // earlier entries.
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const uint32_t choose = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + choose + kRoundConstants[i] + w[i];
    const uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + majority;
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adds the round results to the incoming state, so the state carries every block compressed so
  // far.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

Sha256Hash Sha256Digest(const void* data, size_t length) {
  Sha256Stream stream;
  stream.Update(data, length);
  return stream.Final();
}

std::string Sha256Text(const Sha256Hash& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const uint8_t byte : digest) {
    // High nibble first: byte 0xa5 gives "a5".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

void Sha256Stream::Update(const void* data, size_t size) {
  if (size == 0) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Counts every byte given, including those still buffered, for the length that Final appends.
  length_ += size;
  if (pendingSize_ != 0) {
    // Tops up a partial block first: with 60 bytes pending and 10 new, 4 are taken, the block is
    // compressed and 6 are left to buffer below.
    const size_t taken = std::min(size, pending_.size() - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, bytes, taken);
    pendingSize_ += taken;
    bytes += taken;
    size -= taken;
    if (pendingSize_ < pending_.size()) return;
    Sha256Block(state_, pending_.data());
    pendingSize_ = 0;
  }
  // Whole blocks are compressed straight from the caller's bytes, without copying.
  for (; size >= 64; bytes += 64, size -= 64) Sha256Block(state_, bytes);
  if (size != 0) std::memcpy(pending_.data(), bytes, size);
  pendingSize_ = size;
}

Sha256Hash Sha256Stream::Final() const {
  // The pending bytes, the 0x80 marker and the bit length, in one or two
  // blocks, compressed into a copy of the state.
  Sha256State state = state_;
  uint8_t tail[128] = {};
  if (pendingSize_ != 0) std::memcpy(tail, pending_.data(), pendingSize_);
  tail[pendingSize_] = 0x80;
  // The bit length needs the last 8 bytes of a block after the 0x80 marker: 55 pending bytes put
  // the marker at 55 and fit in one block, while 56 push the length into a second block.
  const size_t tailBytes = pendingSize_ < 56 ? 64 : 128;
  const uint64_t bits = length_ * 8;
  for (int i = 0; i < 8; ++i) tail[tailBytes - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
  Sha256Block(state, tail);
  if (tailBytes == 128) Sha256Block(state, tail + 64);

  Sha256Hash out;
  for (int i = 0; i < 8; ++i) {
    out[i * 4] = static_cast<uint8_t>(state[i] >> 24);
    out[i * 4 + 1] = static_cast<uint8_t>(state[i] >> 16);
    out[i * 4 + 2] = static_cast<uint8_t>(state[i] >> 8);
    out[i * 4 + 3] = static_cast<uint8_t>(state[i]);
  }
  return out;
}

}  // namespace archive
