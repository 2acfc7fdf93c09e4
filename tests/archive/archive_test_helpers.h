// Helpers of the archive tests: temporary folders, running the packer, and
// opening archives and files by UTF-8 paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_file_stream.h"
#include "support/temp_dir.h"

namespace archive_test {

// A fresh folder, removed with everything in it at destruction, whose
// paths are plain strings.
class TempFolder {
 public:
  std::string Path() const { return folder_.Path().string(); }
  std::string operator/(const std::string& name) const { return (folder_.Path() / name).string(); }

 private:
  test_support::ScopedTempDir folder_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);

// Runs tavrinek-pack with the arguments; its exit code.
int RunPacker(const std::vector<std::string>& arguments);

// Opens an archive by its UTF-8 path; 0 or -1.
int OpenArchive(archive::PakArchive* archive, const std::string& path, const char* keyText = nullptr);

// A UTF-8 path inside an archive ("/" between components) in the archive's
// code page, with "\" between components.
std::string ArchivePath(const archive::PakArchive& archive, const std::string& utf8);

// The whole file at `path` inside the archive; false when it does not open.
bool ReadArchiveFile(archive::PakArchive& archive, const std::string& utf8Path, std::string* out);

// Deterministic contents: repeated text with some varying bytes (packs well).
std::string CompressibleBytes(size_t size, uint32_t seed);

// The header and table block of an archive written by the packer,
// deciphered in place so that a test can damage them; Recipher() ciphers the
// same byte ranges again. Versions 0-4 cipher every byte from its offset, so
// their whole file is deciphered (data included).
struct PlainArchive {
  std::string bytes;
  int version = 0;
  size_t headerBytes = 0;
  uint64_t tableOffset = 0;
  uint64_t tableSize = 0;
  std::string keyText;

  static PlainArchive Decipher(const std::string& archiveBytes, const std::string& keyText = "");
  std::string Recipher() const;

  // Table-block fields, read and written little-endian at offsets inside the
  // block; header fields at offsets of the file.
  uint64_t TableField(uint64_t offset, int bytes) const;
  void SetTableField(uint64_t offset, int bytes, uint64_t value);
  uint64_t HeaderField(uint64_t offset, int bytes) const;
  void SetHeaderField(uint64_t offset, int bytes, uint64_t value);
};

}  // namespace archive_test
