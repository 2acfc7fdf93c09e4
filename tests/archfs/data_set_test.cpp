// The game's whole data set packed into data.dat and read back through the
// archive layer alone: the same tree, the same bytes, no plain file opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "archfs_fixture.h"
#include "kit/utf16.h"

namespace {

namespace fs = std::filesystem;
using DataSet = archfs_test::GameFolderTest;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files below `folder` (paths from it, "/" between components) as the
// archive layer's folder searches list them.
void ListFiles(archive::ArchiveFileSystem& system, const std::string& folder, const std::string& prefix,
               std::set<std::string>* files) {
  kit::WideDataFileInfo info;
  const int find = system.FindFirst(kit::Utf8ToUtf16(folder + "/*").c_str(), &info);
  for (int more = find; more >= 0; more = system.FindNext(find, &info)) {
    const std::string name = kit::Utf16ToUtf8(kit::Utf16View(info.name));
    if (name == "." || name == "..") continue;
    if (info.isDirectory) {
      ListFiles(system, folder + "/" + name, prefix + name + "/", files);
    } else {
      files->insert(prefix + name);
    }
  }
  if (find >= 0) system.FindClose(find);
}

TEST_F(DataSet, ReadsFromDataDatAloneAsFromTheLooseFolder) {
  const fs::path data = fs::path(TAVRINEK_SOURCE_DIR) / "data";
  if (!fs::is_directory(data)) GTEST_SKIP() << "no data set at " << data;
  // Stored, so that packing the whole set stays quick.
  ASSERT_TRUE(archfs_test::Pack(data, Game() / "data.dat", {"--store"}));
  std::set<std::string> loose;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file()) loose.insert(fs::relative(entry.path(), data).generic_string());
  }
  ASSERT_FALSE(loose.empty());

  auto system = MakeFileSystem();
  std::set<std::string> archived;
  ListFiles(*system, "data", "", &archived);
  EXPECT_EQ(archived, loose);
  for (const std::string& file : loose) {
    EXPECT_EQ(archfs_test::ReadFile(*system, kit::Utf8ToUtf16("data/" + file)), Bytes(data / file)) << file;
  }
  EXPECT_EQ(archfs_test::Counts().opens, 0);
  EXPECT_EQ(system->HandlesInUse(), 0);
}

}  // namespace
