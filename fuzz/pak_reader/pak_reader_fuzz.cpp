// Fuzz target of the archive reader: the input is an archive file. It is
// opened (with no key text, then with the key text "K"), every folder is
// listed, every file opened, read, sought and read again, and a few lookups
// and folder changes are tried; the raw input is also expanded as a block,
// whole into memory and piece by piece into a file with a small window, and
// the two must agree.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_decompress.h"
#include "archive/pak_file_stream.h"
#include "kit/code_page.h"
#include "kit/utf16.h"

namespace {

int g_budget = 0;  // entries visited per input, so that a wide tree stays cheap

void ReadWhole(archive::PakArchive& archive, const std::string& path) {
  archive::PakFileStream stream;
  if (stream.Open(archive, path) != 0) return;
  char buffer[512];
  while (stream.Read(buffer, sizeof buffer) > 0) {
  }
  stream.Eof();
  stream.Seek(-7, 2);
  stream.Read(buffer, 5);
  stream.Read(buffer, 5);
  stream.Seek(3, 0);
  stream.Seek(-100, 1);
  stream.Read(buffer, sizeof buffer);
  stream.Close();
}

void Walk(archive::PakArchive& archive, const std::string& folder, int depth) {
  if (depth > 4) return;
  const std::string separator = kit::AsciiInCodePage(archive.CodePage(), "\\");
  kit::WideDataFileInfo info;
  auto state = archive.FindFirst(folder + kit::AsciiInCodePage(archive.CodePage(), "*"), &info);
  while (state && g_budget-- > 0) {
    const std::u16string name(info.name);
    if (name != u"." && name != u"..") {
      std::string inArchive;
      kit::Utf16ToCodePage(archive.CodePage(), name, &inArchive);
      if (info.isDirectory) {
        Walk(archive, folder + inArchive + separator, depth + 1);
      } else {
        ReadWhole(archive, folder + inArchive);
      }
    }
    if (archive.FindNext(*state, &info) != 0) break;
    ++state->nextIndex;
  }
}

void Exercise(archive::PakArchive& archive) {
  g_budget = 256;
  Walk(archive, "", 0);
  const char* paths[] = {"A.TXT", "DIR\\B.TXT", "dir\\inner\\c.txt", "\\DIR\\", "..", "\x83\x5C\\X"};
  for (const char* p : paths) {
    const std::string path = kit::AsciiInCodePage(archive.CodePage(), "") + p;
    archive::PakDirectoryEntry folder;
    archive.FindFileEntry(path, &folder);
    archive.FindFileEntryOld(path);
    archive.ChangeDirectory(path, false);
    archive.ChangeDirectory("..", true);
    archive.ChangeDirectory("\\", true);
  }
}

int ArchiveDescriptor() {
  static const int fd = memfd_create("pak_fuzz", 0);
  return fd;
}

int ExpansionDescriptor() {
  static const int fd = memfd_create("pak_fuzz_expansion", 0);
  return fd;
}

// The block expanded piece by piece, with a window as short as the longest
// reference and pieces of 64 bytes, so that short inputs reach back past
// the window and split tokens; it must give what `expanded` holds, or be
// refused as damaged when `expanded` is empty for damage.
void ExpandPiecewise(const uint8_t* data, size_t size, size_t outputBytes, const std::vector<uint8_t>* expanded) {
  const int fd = ExpansionDescriptor();
  if (fd < 0 || ftruncate(fd, 0) != 0) return;
  const archive::PakBlockReader read = [data, size](uint64_t offset, void* buffer, size_t bytes) -> int64_t {
    if (offset >= size) return 0;
    const size_t n = bytes < size - offset ? bytes : size - offset;
    std::memcpy(buffer, data + offset, n);
    return static_cast<int64_t>(n);
  };
  uint64_t got = 0;
  const archive::PakExpandResult result = archive::PakDecompressToFile(
      read, size, outputBytes, fd, &got, {archive::kMaxMatchLength, archive::kMaxMatchLength, 64});
  if (expanded == nullptr) {
    if (result != archive::PakExpandResult::kDamaged) std::abort();
    return;
  }
  if (result != archive::PakExpandResult::kExpanded || got != expanded->size()) std::abort();
  std::vector<uint8_t> back(expanded->size());
  if (pread(fd, back.data(), back.size(), 0) != static_cast<ssize_t>(back.size()) || back != *expanded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = ArchiveDescriptor();
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::u16string path = kit::Utf8ToUtf16("/proc/self/fd/" + std::to_string(fd));

  for (const char* key : {static_cast<const char*>(nullptr), "K"}) {
    archive::PakArchive archive;
    if (archive.OpenFile(path, key) != 0) continue;
    Exercise(archive);
    break;
  }

  // The input as a packed block, into an output of at most 64 KiB.
  const int64_t expanded = archive::PakDecompress(data, size, nullptr, 0);
  if (expanded >= 0 && expanded <= 65536) {
    // One byte more, so that an empty output still has an address.
    std::vector<uint8_t> out(static_cast<size_t>(expanded) + 1);
    const bool whole = archive::PakDecompress(data, size, out.data(), out.size() - 1) == expanded;
    out.pop_back();
    ExpandPiecewise(data, size, out.size(), whole ? &out : nullptr);
  }
  return 0;
}
