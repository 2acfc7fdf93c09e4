// ScanDataFile: scanf over a data file read through the FileAccessTable.
//
// Each call reads a window of the file from the current position into memory
// and scans it with sscanf; the position then moves past what the scan
// consumed. Two rules keep outside files harmless:
// - every run of non-white-space is cut at 127 characters (the rest of the
//   run is skipped), and unbounded "%s" and "%[" conversions are read as
//   "%127s" and "%127[", so a caller's 128-byte buffer can never overflow;
// - when only white space remains, the result is EOF (-1), so a loop that
//   waits for an end marker the file lacks still ends.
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

constexpr size_t kFirstWindowBytes = 256;
constexpr size_t kLargestWindowBytes = size_t{1} << 20;
constexpr size_t kMaxTokenChars = 127;
// Caller arguments and the scanner's own position counters in one call.
constexpr size_t kMaxArguments = 64;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Part of the file as the scan sees it: text[i] came from the file offset
// fileOffset[i], and fileOffset[text.size()] is where the window ends.
struct Window {
  std::string text;
  std::vector<int64_t> fileOffset;
  bool reachedEnd = false;
};

// Reads from the current position until at least `minBytes` bytes were read
// and a white-space byte ends the window (or the file ends), so that the
// window never ends inside a token. NUL bytes read as blanks.
Window ReadWindow(const FileAccessTable& table, uint32_t handle, int64_t start, size_t minBytes) {
  Window window;
  char chunk[4096];
  int64_t offset = start;
  size_t run = 0;
  bool full = false;
  const size_t chunkBytes = std::min(sizeof(chunk), minBytes);
  window.text.reserve(minBytes + kMaxTokenChars + 1);
  window.fileOffset.reserve(minBytes + kMaxTokenChars + 2);
  while (!full) {
    const int64_t count = table.Read(chunk, 1, chunkBytes, handle);
    if (count <= 0) {
      window.reachedEnd = true;
      break;
    }
    int64_t i = 0;
    for (; i < count && !full; ++i) {
      const char c = chunk[i] == '\0' ? ' ' : chunk[i];
      if (IsSpace(c)) {
        run = 0;
        full = static_cast<size_t>(offset + i + 1 - start) >= minBytes;
      } else if (++run > kMaxTokenChars) {
        continue;
      }
      window.text += c;
      window.fileOffset.push_back(offset + i);
    }
    offset += i;
  }
  window.fileOffset.push_back(offset);
  return window;
}

bool OnlySpace(std::string_view text) {
  for (char c : text) {
    if (!IsSpace(c)) return false;
  }
  return true;
}

// The caller's format made safe and instrumented: unbounded string
// conversions get the width 127, and a hidden "%n" after every directive and
// at the end records how far the scan got. `arguments` holds the caller's
// pointers and the counters' in format order.
struct ScanPlan {
  std::string format;
  std::vector<void*> arguments;
  std::vector<int> counters;
  int conversions = 0;  // assigning conversions the caller expects
};

bool PlanScan(const char* format, va_list callerArguments, ScanPlan& plan) {
  plan.counters.assign(kMaxArguments, -1);
  size_t nextCounter = 0;
  auto addCounter = [&]() {
    plan.format += "%n";
    plan.arguments.push_back(&plan.counters[nextCounter++]);
  };
  bool literalSinceCounter = false;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      plan.format += *p++;
      literalSinceCounter = true;
      continue;
    }
    if (p[1] == '%') {
      plan.format += "%%";
      p += 2;
      literalSinceCounter = true;
      continue;
    }
    // A directive adds at most three arguments, and the end one more.
    if (plan.arguments.size() + 4 > kMaxArguments) return false;
    // Text matched before a conversion that fails still counts as consumed.
    if (literalSinceCounter) {
      addCounter();
      literalSinceCounter = false;
    }
    ++p;
    const bool suppressed = *p == '*';
    if (suppressed) ++p;
    std::string widthAndFlags;
    bool hasWidth = false;
    bool allocates = false;
    while ((*p >= '0' && *p <= '9') || *p == 'm' || *p == '\'') {
      hasWidth |= *p >= '0' && *p <= '9';
      allocates |= *p == 'm';
      widthAndFlags += *p++;
    }
    if (*p == '$') return false;  // positional arguments are not supported
    while (*p && std::strchr("hljztLq", *p)) widthAndFlags += *p++;
    const char conversion = *p;
    if (!conversion) return false;
    std::string body(1, *p++);
    if (conversion == '[') {
      if (*p == '^') body += *p++;
      if (*p == ']') body += *p++;
      while (*p && *p != ']') body += *p++;
      if (!*p) return false;
      body += *p++;
    }
    plan.format += '%';
    if (suppressed) plan.format += '*';
    const bool isString = conversion == 's' || conversion == '[' || conversion == 'S';
    if (isString && !suppressed && !hasWidth && !allocates) {
      plan.format += std::to_string(kMaxTokenChars);
    }
    plan.format += widthAndFlags + body;
    if (!suppressed) {
      plan.arguments.push_back(va_arg(callerArguments, void*));
      if (conversion != 'n') ++plan.conversions;
    }
    addCounter();
  }
  addCounter();
  return true;
}

// Every scanf argument is a pointer; they are passed on as the caller gave
// them (the representation of object pointers is the same on every ABI the
// kit builds for).
template <size_t... I>
int ScanWith(const char* text, const char* format, void* const* arguments,
             std::index_sequence<I...>) {
  return std::sscanf(text, format, arguments[I]...);
}

}  // namespace

int ScanDataFile(int handle, const char* format, ...) {
  const FileAccessTable& table = GetFileAccessTable();
  const auto file = static_cast<uint32_t>(handle);
  if (!format || file == 0) return EOF;
  int64_t start = table.Tell(file);
  if (start < 0) return EOF;

  ScanPlan plan;
  va_list callerArguments;
  va_start(callerArguments, format);
  const bool planned = PlanScan(format, callerArguments, plan);
  va_end(callerArguments);
  if (!planned) return EOF;
  void* arguments[kMaxArguments] = {};
  std::copy(plan.arguments.begin(), plan.arguments.end(), arguments);

  size_t windowBytes = kFirstWindowBytes;
  for (;;) {
    if (table.Seek(file, start, 0) != 0) return EOF;
    const Window window = ReadWindow(table, file, start, windowBytes);
    if (OnlySpace(window.text)) {
      table.Seek(file, window.fileOffset.back(), 0);
      if (window.reachedEnd) return EOF;
      start = window.fileOffset.back();
      continue;
    }
    std::fill(plan.counters.begin(), plan.counters.end(), -1);
    const int result = ScanWith(window.text.c_str(), plan.format.c_str(), arguments,
                                std::make_index_sequence<kMaxArguments>());
    int consumed = 0;
    for (int counter : plan.counters) consumed = std::max(consumed, counter);
    const size_t used = std::min(static_cast<size_t>(consumed), window.text.size());
    // The scan ran out of window before the format was done: try again with
    // a larger window, unless the file really ends there.
    const bool shortOfText = result < plan.conversions && OnlySpace(window.text.substr(used));
    if (shortOfText && !window.reachedEnd && windowBytes < kLargestWindowBytes) {
      windowBytes *= 4;
      continue;
    }
    table.Seek(file, window.fileOffset[used], 0);
    return result;
  }
}

}  // namespace kit
