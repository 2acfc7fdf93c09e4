// What the archive file system tests share: a plain access that counts what
// it is asked, files written into a temporary game folder, and archives
// packed from folders by the built tavrinek-pack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_file_system.h"
#include "kit/file_access.h"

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

}  // namespace archfs_test
