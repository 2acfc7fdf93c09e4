/*
 * Each helper joins its relative path to the temporary root, so tests name files as the program
 * sees them from its working directory.
 */
#include "support/data_tree.h"

#include <fstream>
#include <sstream>

namespace test_support {

void DataTree::Write(const std::string& relativePath, const std::string& content) const {
  const std::filesystem::path path = Root() / relativePath;
  // Parent folders are made first so a nested path such as "a/b/c.txt" can be written in one call.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void DataTree::MakeFolder(const std::string& relativePath) const {
  std::filesystem::create_directories(Root() / relativePath);
}

std::string DataTree::Read(const std::string& relativePath) const {
  std::ifstream in(Root() / relativePath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool DataTree::Exists(const std::string& relativePath) const {
  return std::filesystem::exists(Root() / relativePath);
}

}  // namespace test_support
