#include "kit/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit {

namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool opened = false;  // the file is made anew at the first line of the process
  bool fileEnabled = true;
  std::vector<std::string> lines;

  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& Log() {
  static LogState state;
  return state;
}

}  // namespace

int WriteLog(const char* format, ...) {
  if (!format) return -1;
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    va_end(args);
    return -1;
  }
  std::string line(static_cast<size_t>(length), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);

  LogState& log = Log();
  // Tests read the lines back; keep only the recent ones in a long session.
  if (log.lines.size() >= 4096) log.lines.erase(log.lines.begin());
  log.lines.push_back(line);
  if (!log.fileEnabled) return 0;
  if (!log.opened) {
    log.opened = true;
    log.file = std::fopen("Log.txt", "wb");
  }
  // A line that cannot reach the file (a read-only folder, a full disk) goes
  // to standard error instead, so that no warning is lost unseen.
  if (log.file && std::fwrite(line.data(), 1, line.size(), log.file) == line.size() &&
      std::fflush(log.file) == 0) {
    return 0;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return -1;
}

void ReportError(const char* text) {
  if (!text) return;
  // A line that cannot reach the log is already on standard error.
  if (WriteLog("%s\n", text) == 0) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
  }
}

namespace test {
const std::vector<std::string>& LoggedLines() { return Log().lines; }
void ClearLoggedLines() { Log().lines.clear(); }
void SetLogFileEnabled(bool enabled) { Log().fileEnabled = enabled; }
}  // namespace test

}  // namespace kit
