// ScanDataFile: fscanf over a data file read through the FileAccessTable.
//
// The rest of the file from the current position is opened as a stdio stream
// and scanned with the C library's vfscanf, so every format behaves as it does
// with fscanf, however far the scan reads; the file's position then moves to
// where the scan stopped. Two rules keep outside files harmless:
// - every run of non-white-space is cut at 127 characters (the rest of the
//   run is skipped, also when a scan began inside the run or stopped right
//   at its cut), and unbounded "%s" and "%[" conversions are read as
//   "%127s" and "%127[", so a caller's 128-byte buffer can never overflow;
//   NUL bytes read as blanks;
// - when only white space remains, the result is EOF (-1), so a loop that
//   waits for an end marker the file lacks still ends.
#include <sys/types.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kit/file_access.h"

namespace kit {

namespace {

constexpr size_t kMaxTokenChars = 127;
// Reads start small, as most scans take one short token, and grow.
constexpr size_t kFirstReadBytes = 256;
constexpr size_t kLargestReadBytes = 4096;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The file from `start` on as the scan sees it: NUL bytes as blanks, runs of
// non-white-space cut at 127 characters. `skips` records where bytes were
// left out, so that a position in the stream maps back to one in the file.
struct ScanSource {
  const FileAccessTable* table = nullptr;
  uint32_t handle = 0;
  int64_t start = 0;
  int64_t delivered = 0;  // characters handed to the stream so far
  size_t run = 0;         // length of the run of non-white-space read last
  size_t readBytes = kFirstReadBytes;
  // (stream position, file bytes left out right before it), in order.
  std::vector<std::pair<int64_t, int64_t>> skips;

  int64_t FileOffset(int64_t streamPosition) const {
    int64_t offset = start + streamPosition;
    for (const auto& [at, bytes] : skips) {
      if (at > streamPosition) break;
      offset += bytes;
    }
    return offset;
  }
};

ssize_t ReadSource(void* cookie, char* buffer, size_t size) {
  auto& source = *static_cast<ScanSource*>(cookie);
  char chunk[kLargestReadBytes];
  size_t out = 0;
  // A chunk can be left out whole (the tail of a long run); read on then.
  while (out == 0) {
    const size_t want = std::min(size, source.readBytes);
    source.readBytes = std::min(source.readBytes * 2, kLargestReadBytes);
    const int64_t count = source.table->Read(chunk, 1, want, source.handle);
    if (count < 0) return -1;
    if (count == 0) break;
    for (int64_t i = 0; i < count; ++i) {
      const char c = chunk[i] == '\0' ? ' ' : chunk[i];
      if (IsSpace(c)) {
        source.run = 0;
      } else if (++source.run > kMaxTokenChars) {
        const int64_t at = source.delivered + static_cast<int64_t>(out);
        if (!source.skips.empty() && source.skips.back().first == at) {
          ++source.skips.back().second;
        } else {
          source.skips.emplace_back(at, 1);
        }
        continue;
      }
      buffer[out++] = c;
    }
  }
  source.delivered += static_cast<int64_t>(out);
  return static_cast<ssize_t>(out);
}

// Only tells the position (what ftell asks); the stream is never moved.
int SeekSource(void* cookie, off64_t* offset, int whence) {
  if (whence != SEEK_CUR || *offset != 0) return -1;
  *offset = static_cast<ScanSource*>(cookie)->delivered;
  return 0;
}

// Whether only white space (or NUL, or the left-out rest of a run that had
// `run` characters before the current position) follows it; the position is
// left at the end of what was read. `startsInRun`, when given, tells whether
// the first character read belongs to a run.
bool OnlySpaceRemains(const FileAccessTable& table, uint32_t handle, size_t run,
                      bool* startsInRun = nullptr) {
  char chunk[kLargestReadBytes];
  for (size_t want = kFirstReadBytes;; want = std::min(want * 2, sizeof chunk)) {
    const int64_t count = table.Read(chunk, 1, want, handle);
    if (count <= 0) return true;
    if (startsInRun) {
      *startsInRun = chunk[0] != '\0' && !IsSpace(chunk[0]);
      startsInRun = nullptr;
    }
    for (int64_t i = 0; i < count; ++i) {
      if (chunk[i] == '\0' || IsSpace(chunk[i])) {
        run = 0;
      } else if (++run <= kMaxTokenChars) {
        return false;
      }
    }
  }
}

// How much of a run of non-white-space lies right before `start`, counted up
// to the 127 after which the rest of a run is left out. The position is left
// anywhere.
size_t RunBefore(const FileAccessTable& table, uint32_t handle, int64_t start) {
  char chunk[kMaxTokenChars];
  const int64_t back = std::min<int64_t>(start, kMaxTokenChars);
  if (back == 0 || table.Seek(handle, start - back, 0) != 0) return 0;
  if (table.Read(chunk, 1, static_cast<size_t>(back), handle) != back) return 0;
  size_t run = 0;
  for (int64_t i = back - 1; i >= 0 && chunk[i] != '\0' && !IsSpace(chunk[i]); --i) ++run;
  return run;
}

// The caller's format with the width 127 given to unbounded string
// conversions; the arguments stay as they are. Empty when the format is cut
// short inside a directive or numbers its arguments.
std::string SafeFormat(const char* format) {
  std::string safe;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      safe += *p++;
      continue;
    }
    safe += *p++;
    if (*p == '%') {
      safe += *p++;
      continue;
    }
    const bool suppressed = *p == '*';
    if (suppressed) safe += *p++;
    std::string widthAndFlags;
    bool hasWidth = false;
    bool allocates = false;
    while ((*p >= '0' && *p <= '9') || *p == 'm' || *p == '\'') {
      hasWidth |= *p >= '0' && *p <= '9';
      allocates |= *p == 'm';
      widthAndFlags += *p++;
    }
    if (*p == '$') return {};  // numbered arguments are not supported
    while (*p && std::strchr("hljztLq", *p)) widthAndFlags += *p++;
    const char conversion = *p;
    if (!conversion) return {};
    std::string body(1, *p++);
    if (conversion == '[') {
      if (*p == '^') body += *p++;
      if (*p == ']') body += *p++;
      while (*p && *p != ']') body += *p++;
      if (!*p) return {};
      body += *p++;
    }
    const bool isString = conversion == 's' || conversion == '[' || conversion == 'S';
    if (isString && !suppressed && !hasWidth && !allocates) safe += std::to_string(kMaxTokenChars);
    safe += widthAndFlags + body;
  }
  return safe;
}

}  // namespace

int ScanDataFile(int handle, const char* format, ...) {
  const FileAccessTable& table = GetFileAccessTable();
  const auto file = static_cast<uint32_t>(handle);
  if (!format || file == 0) return EOF;
  const int64_t start = table.Tell(file);
  if (start < 0) return EOF;
  const std::string safeFormat = SafeFormat(format);
  if (safeFormat.empty() && *format) return EOF;

  // A scan that starts inside a run (the last one stopped there) goes on
  // with that run, not with a new one: its characters before `start` count.
  bool startsInRun = false;
  bool onlySpace = OnlySpaceRemains(table, file, 0, &startsInRun);
  size_t runBefore = 0;
  if (!onlySpace && startsInRun) {
    runBefore = RunBefore(table, file, start);
    if (runBefore == kMaxTokenChars) {
      if (table.Seek(file, start, 0) != 0) return EOF;
      onlySpace = OnlySpaceRemains(table, file, runBefore);
    }
  }
  if (onlySpace) return EOF;
  if (table.Seek(file, start, 0) != 0) return EOF;

  ScanSource source;
  source.table = &table;
  source.handle = file;
  source.start = start;
  source.run = runBefore;
  cookie_io_functions_t functions{};
  functions.read = ReadSource;
  functions.seek = SeekSource;
  FILE* stream = fopencookie(&source, "r", functions);
  if (!stream) return EOF;
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vfscanf(stream, safeFormat.c_str(), arguments);
  va_end(arguments);
  const long stoppedAt = std::ftell(stream);
  std::fclose(stream);
  if (stoppedAt < 0) {  // never the same scan again: on past what was read
    table.Seek(file, source.FileOffset(source.delivered), 0);
    return EOF;
  }
  table.Seek(file, source.FileOffset(stoppedAt), 0);
  return result;
}

}  // namespace kit
