// A temporary folder that a test makes the working directory, with helpers
// to lay out a small data tree in it. The old working directory comes back
// and the folder is removed when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class DataTree {
 public:
  DataTree();
  DataTree(const DataTree&) = delete;
  DataTree& operator=(const DataTree&) = delete;
  ~DataTree();

  const std::filesystem::path& Root() const { return root_; }
  // Writes `content` to the relative path, making its folders.
  void Write(const std::string& relativePath, const std::string& content = "") const;
  void MakeFolder(const std::string& relativePath) const;
  // The whole content of a file below the root ("" when it does not exist).
  std::string Read(const std::string& relativePath) const;
  bool Exists(const std::string& relativePath) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace test_support
