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
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

// Expands the block of `blockBytes` bytes into `output`, which holds
// `outputBytes`. Returns the expanded size, or -1 when the block is damaged:
// shorter than its header, a packed size below 9 or beyond `blockBytes`, an
// expanded size beyond the output, a token running past the packed data, a
// reference reaching before the start of the output or past the expanded
// size, width code 3, or tokens that do not fill the expanded size exactly.
// With no output only the header is read and checked.
int64_t PakDecompress(const uint8_t* block, size_t blockBytes, uint8_t* output, size_t outputBytes);

}  // namespace archive
