// A scoped temporary folder with helpers to name and write files in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

class TempFolder : public test_support::ScopedTempDir {
 public:
  const std::filesystem::path& path() const { return Path(); }
  std::string operator/(const std::string& relative) const { return (Path() / relative).string(); }

  // Writes a file (creating its folders) and returns its full path.
  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
};
