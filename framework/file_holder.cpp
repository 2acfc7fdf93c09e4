#include "framework/file_holder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// The open(2) flags of an fopen mode; false for a mode fopen would refuse.
bool FlagsOf(const char* mode, int* flags) {
  if (!mode) return false;
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r':
      *flags = update ? O_RDWR : O_RDONLY;
      return true;
    case 'w':
      *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      return true;
    case 'a':
      *flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      return true;
    default:
      return false;
  }
}

// Opened without blocking, so that a named pipe cannot stall the game (it
// would wait for the other end); what was opened is then checked to be a
// regular file before a stream is made of it.
std::FILE* OpenRegularFile(const char* path, const char* mode) {
  int flags = 0;
  if (!path || !FlagsOf(mode, &flags)) return nullptr;
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status == -1 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, mode);
  if (!stream) ::close(fd);
  return stream;
}

}  // namespace

FileHolder::FileHolder(const char* path, const char* mode) {
  stream = OpenRegularFile(path, mode);
  open = stream != nullptr;
}

FileHolder::~FileHolder() {
  if (open) std::fclose(stream);
}
