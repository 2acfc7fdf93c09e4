#include "archive/pak_decompress.h"

#include <bit>
#include <cstring>

#include "archive/pak_constants.h"

static_assert(std::endian::native == std::endian::little, "literal words are read little-endian");

namespace archive {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Copies `length` bytes from `distance` back; the output has room for them.
// A distance below the length repeats the pattern: the first block copies
// `distance` bytes, each later one twice as many from twice as far back.
void CopyMatch(uint8_t* out, size_t distance, size_t length, size_t room) {
  // Word copies where the distance allows: every word read lies wholly
  // before the word written, and the bytes written past the end of the copy
  // are overwritten later.
  if (distance >= 16 && room >= length + 16) {
    const uint8_t* from = out - distance;
    uint8_t* to = out;
    uint8_t* const stop = out + length;
    do {
      uint8_t v[16];
      std::memcpy(v, from, 16);
      std::memcpy(to, v, 16);
      from += 16;
      to += 16;
    } while (to < stop);
    return;
  }
  if (distance >= 8 && room >= length + 8) {
    const uint8_t* from = out - distance;
    uint8_t* to = out;
    uint8_t* const stop = out + length;
    do {
      uint64_t v;
      std::memcpy(&v, from, 8);
      std::memcpy(to, &v, 8);
      from += 8;
      to += 8;
    } while (to < stop);
    return;
  }
  if (distance >= length) {
    std::memcpy(out, out - distance, length);
    return;
  }
  size_t step = distance;
  size_t done = 0;
  while (done < length) {
    const size_t n = length - done < step ? length - done : step;
    std::memcpy(out + done, out + done - step, n);
    done += n;
    step *= 2;
  }
}

}  // namespace

int64_t PakDecompress(const uint8_t* block, size_t blockBytes, uint8_t* output, size_t outputBytes) {
  if (block == nullptr || blockBytes < kPackedBlockHeaderBytes) return -1;
  const uint32_t expanded = ReadU32(block);
  const uint32_t packed = ReadU32(block + 4);
  if (packed < kPackedBlockHeaderBytes || packed > blockBytes) return -1;
  if (output == nullptr) return expanded;
  if (expanded > outputBytes) return -1;

  const uint8_t escape = block[8];
  const uint8_t* in = block + kPackedBlockHeaderBytes;
  const uint8_t* const inEnd = block + packed;
  uint8_t* out = output;
  uint8_t* const outEnd = output + expanded;

  const uint64_t escapes = 0x0101010101010101ull * escape;
  while (in < inEnd) {
    if (inEnd - in >= 8 && outEnd - out >= 8) {
      // Eight bytes at once: all literals, or the literals before the first
      // escape byte (the bytes written past them are overwritten later).
      uint64_t v;
      std::memcpy(&v, in, 8);
      std::memcpy(out, &v, 8);
      const uint64_t x = v ^ escapes;
      const uint64_t zero = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
      if (zero == 0) {
        in += 8;
        out += 8;
        continue;
      }
      const size_t literals = static_cast<size_t>(std::countr_zero(zero)) >> 3;
      in += literals;
      out += literals;
    } else if (*in != escape) {
      if (out == outEnd) return -1;
      *out++ = *in++;
      continue;
    }

    ++in;  // the escape byte
    if (in == inEnd) return -1;
    const uint8_t code = *in++;
    if (code == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }
    const unsigned k = code > escape ? code - 1u : code;
    size_t length = k >> 3;
    if ((k & 4) != 0) {
      if (in == inEnd) return -1;
      length += size_t{*in++} << 5;
    }
    length += kMinMatchLength;
    const unsigned width = k & 3;
    if (width == 3) return -1;
    if (static_cast<size_t>(inEnd - in) < width + 1) return -1;
    size_t distance = in[0];
    if (width >= 1) distance |= size_t{in[1]} << 8;
    if (width == 2) distance |= size_t{in[2]} << 16;
    in += width + 1;
    distance += 1;

    const size_t room = static_cast<size_t>(outEnd - out);
    if (distance > static_cast<size_t>(out - output) || length > room) return -1;
    CopyMatch(out, distance, length, room);
    out += length;
  }
  if (out != outEnd) return -1;
  return expanded;
}

}  // namespace archive
