// The kit's data-file functions (kit.h) over the FileAccessTable. Paths and
// names are UTF-8 here and UTF-16 in the table.
#include <algorithm>
#include <cstring>
#include <string>

#include "archive/archive_file_system.h"
#include "kit/file_access.h"
#include "kit/utf16.h"

namespace kit {

namespace {

// A null info is ignored; the name ends at its first zero or at the end of the array.
void ToDataFileInfo(const WideDataFileInfo& wide, DataFileInfo* info) {
  if (!info) return;
  *info = DataFileInfo{};
  const char16_t* end = std::find(std::begin(wide.name), std::end(wide.name), u'\0');
  const std::u16string_view name(wide.name, static_cast<size_t>(end - wide.name));
  CopyUtf8Bounded(info->name, sizeof(info->name), Utf16ToUtf8(name));
  info->isDirectory = wide.isDirectory;
  info->size = wide.size;
  info->creationTime = wide.creationTime;
  info->lastWriteTime = wide.lastWriteTime;
}

}  // namespace

const std::u16string& ArchiveExtension() { return archive::ArchiveFileSystem::Process().Extension(); }

int SetArchiveExtension(const char* extension) {
  const std::u16string wide = Utf8ToUtf16(extension ? extension : "");
  return archive::ArchiveFileSystem::Process().SetExtension(wide.c_str());
}

// Handle 0 stands for failure, both for a null path and from the table.
int OpenDataFile(const char* path, int asynchronous) {
  if (!path) return 0;
  const std::u16string wide = Utf8ToUtf16(path);
  return static_cast<int>(GetFileAccessTable().Open(wide.c_str(), 0, 1, asynchronous));
}

// Reads chunks from the current position, then seeks back to just past the line's newline, since
// chunks read beyond it. Bytes past size-1 are dropped from the buffer but still skipped in the
// file; -1 comes only when nothing could be read.
int ReadDataLine(int handle, char* buffer, size_t size) {
  if (!buffer || size == 0) return -1;
  buffer[0] = '\0';
  const FileAccessTable& table = GetFileAccessTable();
  const auto file = static_cast<uint32_t>(handle);
  if (file == 0) return -1;
  const int64_t start = table.Tell(file);
  if (start < 0) return -1;

  char chunk[2048];
  size_t kept = 0;           // bytes of the line stored in buffer
  int64_t lineLength = 0;    // bytes of the line before its "\n"
  bool endsWithReturn = false;
  bool sawNewline = false;
  bool readAnything = false;
  for (;;) {
    const int64_t count = table.Read(chunk, 1, sizeof(chunk), file);
    if (count <= 0) break;
    readAnything = true;
    const auto* newline = static_cast<const char*>(std::memchr(chunk, '\n', static_cast<size_t>(count)));
    const size_t take = newline ? static_cast<size_t>(newline - chunk) : static_cast<size_t>(count);
    const size_t room = size - 1 - kept;
    const size_t copy = take < room ? take : room;
    std::memcpy(buffer + kept, chunk, copy);
    kept += copy;
    lineLength += static_cast<int64_t>(take);
    // Tracks whether the line's last byte so far is a carriage return; when a CRLF is split across
    // chunks, the next chunk has take 0 and the flag holds.
    if (take > 0) endsWithReturn = chunk[take - 1] == '\r';
    if (newline) {
      sawNewline = true;
      break;
    }
  }
  if (!readAnything) return -1;
  // The carriage return is dropped only when the whole line fit, e.g. "ab\r\n" with size 10 gives
  // kept 3 and lineLength 3, so the buffer holds "ab".
  if (sawNewline && endsWithReturn && static_cast<int64_t>(kept) == lineLength) --kept;
  buffer[kept] = '\0';
  // Seeking from start rather than from where reading stopped undoes the read-ahead.
  table.Seek(file, start + lineLength + (sawNewline ? 1 : 0), 0);
  return 0;
}

// Finds the end by seeking there and back; a handle that cannot tell or seek counts as at its end.
int IsDataFileEnd(int handle) {
  const FileAccessTable& table = GetFileAccessTable();
  const auto file = static_cast<uint32_t>(handle);
  if (file == 0) return 1;
  const int64_t position = table.Tell(file);
  if (position < 0 || table.Seek(file, 0, 2) != 0) return 1;
  const int64_t end = table.Tell(file);
  table.Seek(file, position, 0);
  return end < 0 || end == position ? 1 : 0;
}

int CloseDataFile(int handle) {
  const auto file = static_cast<uint32_t>(handle);
  if (file == 0) return -1;
  return GetFileAccessTable().Close(file) == 0 ? 0 : -1;
}

int FindFirstDataFile(const char* pattern, DataFileInfo* info) {
  if (!pattern) return -1;
  const std::u16string wide = Utf8ToUtf16(pattern);
  WideDataFileInfo found;
  const int findHandle = GetFileAccessTable().FindFirst(wide.c_str(), &found);
  // Negative find handles mean failure, and info is filled only on success.
  if (findHandle < 0) return -1;
  ToDataFileInfo(found, info);
  return findHandle;
}

int FindNextDataFile(int findHandle, DataFileInfo* info) {
  WideDataFileInfo found;
  if (GetFileAccessTable().FindNext(findHandle, &found) != 0) return -1;
  ToDataFileInfo(found, info);
  return 0;
}

int FindCloseDataFile(int findHandle) { return GetFileAccessTable().FindClose(findHandle); }

}  // namespace kit
