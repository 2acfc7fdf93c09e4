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

// True when `path` now holds exactly `bytes`. A missing folder of the file
// is made first (with any folder above it).
bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes);
