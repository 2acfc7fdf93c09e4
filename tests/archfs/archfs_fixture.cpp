/*
 * Wraps the kit's plain file access so tests can count its opens and folder searches. It also
 * gives helpers that write loose files, pack folders with the packer, and read or list through an
 * ArchiveFileSystem. CountingPlainAccess copies the plain table and swaps in counting Open and
 * FindFirst entries, which bump the shared Counts() record before delegating. ResetCounts clears
 * that record, so tests call it just before the step they measure.
 */
#include "archfs_fixture.h"

#include "support/packer.h"

#include <cstdlib>
#include <fstream>

#include "kit/utf16.h"

namespace archfs_test {

namespace {

// The count rises before delegating, so a failed plain open still counts.
uint32_t CountingOpen(const char16_t* path, int readCache, int unused, int asynchronous) {
  ++Counts().opens;
  return kit::PlainFileAccessTable().Open(path, readCache, unused, asynchronous);
}

int CountingFindFirst(const char16_t* pattern, kit::WideDataFileInfo* info) {
  ++Counts().searches;
  // Patterns are kept in call order, so a test can check which folder was looked up last.
  Counts().searchPatterns.emplace_back(kit::Utf16View(pattern));
  return kit::PlainFileAccessTable().FindFirst(pattern, info);
}

}  // namespace

PlainAccessCounts& Counts() {
  // A single record, shared by every file system built on the counting table, which lives for the
  // whole process and is cleared only by ResetCounts.
  static PlainAccessCounts counts;
  return counts;
}

void ResetCounts() { Counts() = PlainAccessCounts(); }

const kit::FileAccessTable& CountingPlainAccess() {
  // The lambda runs once, on the first call; every entry other than Open and FindFirst stays the
  // plain one.
  static const kit::FileAccessTable table = [] {
    kit::FileAccessTable counting = kit::PlainFileAccessTable();
    counting.Open = CountingOpen;
    counting.FindFirst = CountingFindFirst;
    return counting;
  }();
  return table;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so it is flushed and closed before WriteFile returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Pack(const std::filesystem::path& folder, const std::filesystem::path& archive,
          const std::vector<std::string>& options) {
  std::vector<std::string> arguments = options;
  arguments.push_back(folder.string());
  arguments.push_back(archive.string());
  return test_support::RunPacker(arguments) == 0;
}

std::string ReadAll(archive::ArchiveFileSystem& fs, uint32_t handle) {
  std::string bytes;
  char chunk[256];
  // With element size 1, n counts bytes; the loop stops at 0 (end) or a negative result (refused
  // handle), so a bad handle gives an empty string.
  for (int64_t n; (n = fs.Read(chunk, 1, sizeof(chunk), handle)) > 0;) bytes.append(chunk, static_cast<size_t>(n));
  return bytes;
}

std::string ReadFile(archive::ArchiveFileSystem& fs, const std::u16string& path) {
  const uint32_t handle = fs.Open(path.c_str(), 0, 1, 0);
  if (handle == 0) return "<none>";
  std::string bytes = ReadAll(fs, handle);
  fs.Close(handle);
  return bytes;
}

std::vector<std::string> List(archive::ArchiveFileSystem& fs, const std::u16string& pattern) {
  std::vector<std::string> names;
  kit::WideDataFileInfo info;
  const int find = fs.FindFirst(pattern.c_str(), &info);
  // The entry FindFirst filled is taken before the first FindNext; any negative result ends the
  // loop.
  for (int more = find; more >= 0; more = fs.FindNext(find, &info)) {
    names.push_back(kit::Utf16ToUtf8(kit::Utf16View(info.name)));
  }
  if (find >= 0) fs.FindClose(find);
  return names;
}

}  // namespace archfs_test
