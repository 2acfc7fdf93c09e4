// Fuzz target of the archive reader: the input is an archive file. It is
// opened (with no key text, then with the key text "K"), every folder is
// listed, every file opened, read, sought and read again, and a few lookups
// and folder changes are tried; the raw input is also expanded as a block.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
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
    std::vector<uint8_t> out(static_cast<size_t>(expanded));
    archive::PakDecompress(data, size, out.data(), out.size());
  }
  return 0;
}
