// Copying pixel rows that will not be read again soon (the frame handed to
// the window) past the processor's caches: the stores go straight to memory
// instead of first fetching every destination line, and the copy leaves the
// caches to the next frame's drawing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Copies `rows` rows of `rowBytes` bytes from `from` to `to`, each side at its
// own pitch. The bytes are those of memcpy; only the way they are stored
// differs.
void StreamRows(uint8_t* to, ptrdiff_t toPitch, const uint8_t* from, ptrdiff_t fromPitch,
                size_t rowBytes, int rows);

}  // namespace kit
