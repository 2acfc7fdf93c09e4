// Expansion of one packed block of a PAK archive.
//
// A block is: u32 expanded size, u32 packed size (the whole block, these
// nine header bytes included), the escape byte, then tokens. A byte other
// than the escape byte is a literal; escape + escape is the escape byte as a
// literal; escape + c is a back-reference, with k = c - 1 when c is above
// the escape byte, else k = c:
//   length   = (k >> 3) [+ x * 32 when bit 2 of k is set] + 4
//   distance = d0 [+ d1 * 256 [+ d2 * 65536]] + 1, with (k & 3) + 1 bytes
// where x and the distance bytes follow c in that order. Width code 3 is not
// defined and counts as damage. An overlapping reference (distance below
// length) repeats the last `distance` bytes.
//
// A block expands either whole into memory (PakDecompress) or in pieces
// into a file (PakDecompressToFile), which holds only a window of recent
// output and a piece of the block in memory and reads references that reach
// farther back from what it has written. Both run the same token decoding
// and refuse the same damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "archive/pak_constants.h"

namespace archive {

// Expands the block of `blockBytes` bytes into `output`, which holds
// `outputBytes`. Returns the expanded size, or -1 when the block is damaged:
// shorter than its header, a packed size below 9 or beyond `blockBytes`, an
// expanded size beyond the output, a token running past the packed data, a
// reference reaching before the start of the output or past the expanded
// size, width code 3, or tokens that do not fill the expanded size exactly.
// With no output only the header is read and checked.
int64_t PakDecompress(const uint8_t* block, size_t blockBytes, uint8_t* output, size_t outputBytes);

// Reads `bytes` bytes of the block from `offset` into `buffer`: the bytes
// read (fewer only past the block's end), or -1 when the read fails.
using PakBlockReader = std::function<int64_t(uint64_t offset, void* buffer, size_t bytes)>;

enum class PakExpandResult {
  kExpanded,
  kDamaged,      // as PakDecompress refuses it
  kReadFailed,   // the reader failed or came short
  kWriteFailed,  // the file could not be written or read back (full disk, say)
  kNoMemory,
};

// What the piecewise expansion holds in memory: the recent output that
// references are copied from without reading the file back (at least
// kMaxMatchLength; by default kMaxMatchDistance, as far as any reference
// reaches), the room after it where new output gathers before each write
// (at least kMaxMatchLength), and the piece of the block read at once (at
// least 64 bytes).
struct PakExpandPieces {
  size_t windowBytes = kMaxMatchDistance;
  size_t gatherBytes = size_t{4} << 20;
  size_t inputBytes = size_t{256} << 10;
};

// Expands the block of `blockBytes` bytes, read through `read`, into the
// file open for reading and writing at `descriptor`, from its offset 0.
// The checks are PakDecompress's, with `outputBytes` as the output's size.
// On kExpanded, *expandedBytes is the expanded size.
PakExpandResult PakDecompressToFile(const PakBlockReader& read, uint64_t blockBytes, uint64_t outputBytes,
                                    int descriptor, uint64_t* expandedBytes, PakExpandPieces pieces = {});

}  // namespace archive
