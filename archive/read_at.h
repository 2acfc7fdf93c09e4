// Reading a file at an offset without moving its shared position.
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

// Reads `length` bytes at `offset` of `descriptor` (pread, again after an
// interruption), fewer where the file ends first: the count read, or -1 on
// an error.
int64_t ReadAt(int descriptor, uint64_t offset, void* buffer, size_t length);

}  // namespace archive
