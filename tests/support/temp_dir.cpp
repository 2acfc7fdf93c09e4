/*
 * Makes a unique folder with mkdtemp, which fills in the XXXXXX of the pattern in place.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace test_support {

ScopedTempDir::ScopedTempDir(bool enter) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrinek-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
  if (enter) {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    entered_ = true;
  }
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing. The old working directory is
  // restored before the folder is removed.
  if (entered_) std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace test_support
