// A temporary working directory (ScopedTempDir) with helpers to lay out a
// small data tree in it and read back what the program wrote.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace test_support {

class DataTree {
 public:
  const std::filesystem::path& Root() const { return dir_.Path(); }
  // Writes `content` to the relative path, making its folders.
  void Write(const std::string& relativePath, const std::string& content = "") const;
  void MakeFolder(const std::string& relativePath) const;
  // The whole content of a file below the root ("" when it does not exist).
  std::string Read(const std::string& relativePath) const;
  bool Exists(const std::string& relativePath) const;

 private:
  ScopedTempDir dir_{true};
};

}  // namespace test_support
