// What the archive file system tests share: a plain access that counts what
// it is asked, files written into a temporary game folder, and archives
// packed from folders by the built tavrinek-pack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archive_file_system.h"
#include "kit/file_access.h"
#include "support/temp_dir.h"

namespace archfs_test {

// The kit's plain access, counting its opens and folder searches (the
// archive layer looks candidates up through the searches).
struct PlainAccessCounts {
  int opens = 0;
  int searches = 0;
  std::vector<std::u16string> searchPatterns;
};
const kit::FileAccessTable& CountingPlainAccess();
PlainAccessCounts& Counts();
void ResetCounts();

void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Packs `folder` into `archive` with the packer; false when it fails.
bool Pack(const std::filesystem::path& folder, const std::filesystem::path& archive,
          const std::vector<std::string>& options = {});

// The whole file behind a handle, read through the file system.
std::string ReadAll(archive::ArchiveFileSystem& fs, uint32_t handle);
// Opens, reads and closes; "<none>" when the file does not open.
std::string ReadFile(archive::ArchiveFileSystem& fs, const std::u16string& path);

// The names a folder search lists, in order; empty when it finds nothing.
std::vector<std::string> List(archive::ArchiveFileSystem& fs, const std::u16string& pattern);

// A temporary folder holding the game folder "game", which is the working
// directory while the test runs.
class GameFolderTest : public ::testing::Test {
 protected:
  GameFolderTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::create_directories(Game());
    std::filesystem::current_path(Game());
  }
  ~GameFolderTest() override { std::filesystem::current_path(previous_); }

  std::filesystem::path Root() const { return temp_.Path(); }
  std::filesystem::path Game() const { return temp_.Path() / "game"; }

  // Packs the files (path inside the archive -> bytes) into `archive`.
  void PackFiles(const std::filesystem::path& archive, const std::map<std::string, std::string>& files,
                 const std::vector<std::string>& options = {}) {
    const std::filesystem::path source = Root() / ("source" + std::to_string(++packs_));
    std::filesystem::create_directories(source);
    for (const auto& [path, bytes] : files) WriteFile(source / path, bytes);
    ASSERT_TRUE(Pack(source, archive, options));
  }

  // The usual set: data.dat with graph/x.png and graph/y.png; loose files
  // beside it, one of them also in the archive.
  void MakeGameFolder() {
    PackFiles(Game() / "data.dat", {{"graph/x.png", "x from the archive"},
                                    {"graph/y.png", "y from the archive"},
                                    {"graph/sub/z.png", "z from the archive"},
                                    {"graph/\xE3\x83\xA2.png", "mo from the archive"}});
    WriteFile(Game() / "data/graph/x.png", "x loose");
    WriteFile(Game() / "data/graph/loose.png", "loose only");
    WriteFile(Game() / "data/sound/a.wav", "loose sound");
    WriteFile(Game() / "other/readme.txt", "plain");
  }

  std::unique_ptr<archive::ArchiveFileSystem> MakeFileSystem(const char16_t* extension = u"dat") {
    auto system = std::make_unique<archive::ArchiveFileSystem>(CountingPlainAccess());
    system->SetExtension(extension);
    ResetCounts();
    return system;
  }

 private:
  test_support::ScopedTempDir temp_;
  std::filesystem::path previous_;
  int packs_ = 0;
};

}  // namespace archfs_test
