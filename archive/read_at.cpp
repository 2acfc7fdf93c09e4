/*
 * Fills a buffer from a file offset by repeated pread calls, gathering short reads until the range
 * is done, the file ends or an error occurs.
 */
#include "archive/read_at.h"

#include <unistd.h>

#include <cerrno>

namespace archive {

int64_t ReadAt(int descriptor, uint64_t offset, void* buffer, size_t length) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < length) {
    // Stops where the offset would exceed what off_t holds, returning the count read so far.
    if (offset + done > static_cast<uint64_t>(INT64_MAX)) break;
    const ssize_t n = pread(descriptor, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

}  // namespace archive
