/*
 * Opens an unnamed read-write file by O_TMPFILE, or by mkostemp and an immediate unlink.
 */
#include "archive/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace archive {

namespace {

int OpenTemporaryFileIn(const char* folder) {
  const int descriptor = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor >= 0) return descriptor;
  // On any O_TMPFILE failure, a random name is made and unlinked at once.
  std::string name = std::string(folder) + "/tavrinek-XXXXXX";
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named < 0) return -1;
  if (unlink(name.c_str()) != 0) {
    close(named);
    return -1;
  }
  return named;
}

}  // namespace

int OpenTemporaryFile() {
  const char* folder = std::getenv("TMPDIR");
  // A set TMPDIR is the only folder tried, and failing there returns -1.
  if (folder != nullptr && folder[0] != '\0') return OpenTemporaryFileIn(folder);
  const int onDisk = OpenTemporaryFileIn("/var/tmp");
  return onDisk >= 0 ? onDisk : OpenTemporaryFileIn("/tmp");
}

}  // namespace archive
