// Replacing a record file safely: the new contents go to a temporary file in
// the same folder, every write and the close are checked, and only then is
// the temporary file renamed over the old one. On any failure the old file
// stays exactly as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The temporary file used while `path` is being replaced.
std::string TemporaryPathFor(const std::string& path);

// What the writer does when the file's folder does not exist.
enum class MissingFolder {
  Create,  // makes it (and any folder above it)
  Fail,    // writes nothing and fails
};

// True when `path` now holds exactly `bytes`.
bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes,
                         MissingFolder missingFolder = MissingFolder::Create);
