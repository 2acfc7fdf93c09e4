#include "archive/pak_decompress.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "archive/pak_constants.h"
#include "archive/read_at.h"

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

// How far from the end of a piece of the block decoding stops, unless the
// piece is the last: a step may skip up to 7 literals and then decode a
// token of up to 6 bytes (escape, code, length byte, three distance bytes),
// so no step started before this reads past the piece.
constexpr size_t kPieceTailBytes = 7 + 6;

enum class TokenStep { kDone, kDamaged, kFailed };

// The output of PakDecompress: the whole expansion in one buffer.
struct FlatOutput {
  uint8_t* const start;
  uint8_t* out;
  uint8_t* const stop;  // the expanded end
  static constexpr bool failed = false;

  uint64_t Produced() const { return static_cast<uint64_t>(out - start); }
  uint64_t Remaining() const { return static_cast<uint64_t>(stop - out); }
  // Called with out at stop: there is no more room.
  static bool MoveOn() { return false; }
  bool Copy(size_t distance, size_t length) {
    CopyMatch(out, distance, length, static_cast<size_t>(stop - out));
    out += length;
    return true;
  }
};

// The output of PakDecompressToFile: a buffer whose first bytes are recent
// output already written (up to the window), followed by room to gather new
// output. When the room runs out, what is not yet written goes to the file
// and the last window's worth of output moves to the buffer's start.
class WindowOutput {
 public:
  WindowOutput(int descriptor, uint64_t expanded, size_t window, uint8_t* buffer, size_t bufferBytes)
      : descriptor_(descriptor), expanded_(expanded), window_(window), buffer_(buffer),
        bufferEnd_(buffer + bufferBytes) {
    out = buffer_;
    SetStop();
  }

  uint8_t* out;
  uint8_t* stop;  // the buffer's end, or the expanded end when nearer
  bool failed = false;

  uint64_t Produced() const { return base_ + static_cast<uint64_t>(out - buffer_); }
  uint64_t Remaining() const { return expanded_ - Produced(); }
  bool MoveOn() { return Remaining() != 0 && Slide(); }

  // The reference is inside the output and the expanded size (checked).
  bool Copy(size_t distance, size_t length) {
    if (static_cast<size_t>(stop - out) < length && !Slide()) return false;
    if (distance <= static_cast<size_t>(out - buffer_)) {
      CopyMatch(out, distance, length, static_cast<size_t>(stop - out));
    } else {
      // From before the buffer: the file has it. The window is at least as
      // long as the longest match, so the copy does not overlap what it writes,
      // and what lies past the buffer's start is the buffer's first bytes.
      const uint64_t from = Produced() - distance;
      const size_t fromFile = static_cast<size_t>(std::min<uint64_t>(length, base_ - from));
      if (!ReadBack(from, out, fromFile)) return false;
      std::memcpy(out + fromFile, buffer_, length - fromFile);
    }
    out += length;
    return true;
  }

  // Writes what is not yet written.
  bool Finish() { return WriteOut(); }

 private:
  void SetStop() {
    const uint64_t room = static_cast<uint64_t>(bufferEnd_ - out);
    stop = out + static_cast<size_t>(std::min(room, Remaining()));
  }

  bool WriteOut() {
    const uint64_t produced = Produced();
    const uint8_t* from = buffer_ + static_cast<size_t>(written_ - base_);
    uint64_t at = written_;
    while (at < produced) {
      const ssize_t n = pwrite(descriptor_, from, static_cast<size_t>(produced - at), static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Fail();
      from += n;
      at += static_cast<uint64_t>(n);
    }
    written_ = produced;
    return true;
  }

  bool Slide() {
    if (!WriteOut()) return false;
    const uint64_t produced = Produced();
    const size_t keep = std::min(window_, static_cast<size_t>(out - buffer_));
    std::memmove(buffer_, out - keep, keep);
    base_ = produced - keep;
    out = buffer_ + keep;
    SetStop();
    return true;
  }

  bool ReadBack(uint64_t at, uint8_t* to, size_t bytes) {
    return ReadAt(descriptor_, at, to, bytes) == static_cast<int64_t>(bytes) || Fail();
  }

  bool Fail() {
    failed = true;
    return false;
  }

  const int descriptor_;
  const uint64_t expanded_;
  const size_t window_;
  uint8_t* const buffer_;
  uint8_t* const bufferEnd_;
  uint64_t base_ = 0;     // the output position of the buffer's first byte
  uint64_t written_ = 0;  // output before this is in the file
};

// Decodes the tokens from `cursor` on while it is before `inStop`; the bytes
// up to `inEnd` may be read. On kDone `cursor` is where decoding stopped: at
// the end when inStop is inEnd, else at most kPieceTailBytes before it.
template <class Output>
TokenStep ExpandTokens(const uint8_t*& cursor, const uint8_t* inStop, const uint8_t* inEnd, uint8_t escape,
                       Output& o) {
  const uint8_t* in = cursor;
  const auto refused = [&o] { return o.failed ? TokenStep::kFailed : TokenStep::kDamaged; };
  const uint64_t escapes = 0x0101010101010101ull * escape;
  while (in < inStop) {
    if (inEnd - in >= 8 && o.stop - o.out >= 8) {
      // Eight bytes at once: all literals, or the literals before the first
      // escape byte (the bytes written past them are overwritten later).
      uint64_t v;
      std::memcpy(&v, in, 8);
      std::memcpy(o.out, &v, 8);
      const uint64_t x = v ^ escapes;
      const uint64_t zero = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
      if (zero == 0) {
        in += 8;
        o.out += 8;
        continue;
      }
      const size_t literals = static_cast<size_t>(std::countr_zero(zero)) >> 3;
      in += literals;
      o.out += literals;
    } else if (*in != escape) {
      if (o.out == o.stop && !o.MoveOn()) return refused();
      *o.out++ = *in++;
      continue;
    }

    ++in;  // the escape byte
    if (in == inEnd) return TokenStep::kDamaged;
    const uint8_t code = *in++;
    if (code == escape) {
      if (o.out == o.stop && !o.MoveOn()) return refused();
      *o.out++ = escape;
      continue;
    }
    const unsigned k = code > escape ? code - 1u : code;
    size_t length = k >> 3;
    if ((k & 4) != 0) {
      if (in == inEnd) return TokenStep::kDamaged;
      length += size_t{*in++} << 5;
    }
    length += kMinMatchLength;
    const unsigned width = k & 3;
    if (width == 3) return TokenStep::kDamaged;
    if (static_cast<size_t>(inEnd - in) < width + 1) return TokenStep::kDamaged;
    size_t distance = in[0];
    if (width >= 1) distance |= size_t{in[1]} << 8;
    if (width == 2) distance |= size_t{in[2]} << 16;
    in += width + 1;
    distance += 1;

    if (distance > o.Produced() || length > o.Remaining()) return TokenStep::kDamaged;
    if (!o.Copy(distance, length)) return refused();
  }
  cursor = in;
  return TokenStep::kDone;
}

}  // namespace

int64_t PakDecompress(const uint8_t* block, size_t blockBytes, uint8_t* output, size_t outputBytes) {
  if (block == nullptr || blockBytes < kPackedBlockHeaderBytes) return -1;
  const uint32_t expanded = ReadU32(block);
  const uint32_t packed = ReadU32(block + 4);
  if (packed < kPackedBlockHeaderBytes || packed > blockBytes) return -1;
  if (output == nullptr) return expanded;
  if (expanded > outputBytes) return -1;

  const uint8_t* in = block + kPackedBlockHeaderBytes;
  const uint8_t* const inEnd = block + packed;
  FlatOutput o{output, output, output + expanded};
  if (ExpandTokens(in, inEnd, inEnd, block[8], o) != TokenStep::kDone) return -1;
  if (o.out != o.stop) return -1;
  return expanded;
}

PakExpandResult PakDecompressToFile(const PakBlockReader& read, uint64_t blockBytes, uint64_t outputBytes,
                                    int descriptor, uint64_t* expandedBytes, PakExpandPieces pieces) {
  if (blockBytes < kPackedBlockHeaderBytes) return PakExpandResult::kDamaged;
  uint8_t header[kPackedBlockHeaderBytes];
  if (read(0, header, sizeof header) != static_cast<int64_t>(sizeof header)) return PakExpandResult::kReadFailed;
  const uint32_t expanded = ReadU32(header);
  const uint32_t packed = ReadU32(header + 4);
  if (packed < kPackedBlockHeaderBytes || packed > blockBytes) return PakExpandResult::kDamaged;
  if (expanded > outputBytes) return PakExpandResult::kDamaged;

  // No window longer than the file itself.
  const size_t window = std::max<size_t>(std::min<uint64_t>(pieces.windowBytes, expanded), kMaxMatchLength);
  const size_t bufferBytes = window + std::max(pieces.gatherBytes, kMaxMatchLength);
  const size_t inputBytes = std::max<size_t>(pieces.inputBytes, 64);
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferBytes]);
  std::unique_ptr<uint8_t[]> input(new (std::nothrow) uint8_t[inputBytes]);
  if (!buffer || !input) return PakExpandResult::kNoMemory;

  WindowOutput o(descriptor, expanded, window, buffer.get(), bufferBytes);
  uint64_t offset = kPackedBlockHeaderBytes;  // of the next byte to read
  size_t held = 0;                            // bytes in the input buffer
  for (;;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(inputBytes - held, packed - offset));
    if (want > 0 && read(offset, input.get() + held, want) != static_cast<int64_t>(want)) {
      return PakExpandResult::kReadFailed;
    }
    offset += want;
    held += want;
    const bool last = offset == packed;
    const uint8_t* in = input.get();
    const uint8_t* const inEnd = in + held;
    const uint8_t* const inStop = last ? inEnd : inEnd - kPieceTailBytes;
    switch (ExpandTokens(in, inStop, inEnd, header[8], o)) {
      case TokenStep::kDone:
        break;
      case TokenStep::kDamaged:
        return PakExpandResult::kDamaged;
      case TokenStep::kFailed:
        return PakExpandResult::kWriteFailed;
    }
    if (last) break;
    held = static_cast<size_t>(inEnd - in);
    std::memmove(input.get(), in, held);
  }
  if (o.Remaining() != 0) return PakExpandResult::kDamaged;
  if (!o.Finish()) return PakExpandResult::kWriteFailed;
  *expandedBytes = expanded;
  return PakExpandResult::kExpanded;
}

}  // namespace archive
