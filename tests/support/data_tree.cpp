#include "support/data_tree.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace test_support {

DataTree::DataTree() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrinek-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  std::filesystem::current_path(root_);
}

DataTree::~DataTree() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(root_, ignored);
}

void DataTree::Write(const std::string& relativePath, const std::string& content) const {
  const std::filesystem::path path = root_ / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void DataTree::MakeFolder(const std::string& relativePath) const {
  std::filesystem::create_directories(root_ / relativePath);
}

std::string DataTree::Read(const std::string& relativePath) const {
  std::ifstream in(root_ / relativePath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool DataTree::Exists(const std::string& relativePath) const {
  return std::filesystem::exists(root_ / relativePath);
}

}  // namespace test_support
