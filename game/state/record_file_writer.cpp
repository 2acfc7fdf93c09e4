#include "game/state/record_file_writer.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/file_holder.h"

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

namespace {

// Writes `bytes` as the file `path`; `created` tells whether the file was made
// (and so must be removed again on failure).
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, bool* created) {
  FileHolder file(path.c_str(), "wb");
  *created = file.open;
  if (!file.open) return false;
  bool ok = bytes.empty() ||
            std::fwrite(bytes.data(), 1, bytes.size(), file.stream) == bytes.size();
  ok = std::fflush(file.stream) == 0 && ok;
  ok = ::fsync(::fileno(file.stream)) == 0 && ok;
  // Close here to check it; the holder must not close the stream again.
  file.open = false;
  ok = std::fclose(file.stream) == 0 && ok;
  return ok;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, error);
  }

  const std::string temporary = TemporaryPathFor(path);
  bool created = false;
  if (!WriteAll(temporary, bytes, &created)) {
    if (created) fs::remove(temporary, error);
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}
