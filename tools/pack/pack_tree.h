// The folder tree to pack, read from disk, with every name already in the
// archive's code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct PackNode {
  std::string name;   // stored case, in the archive's code page
  std::string upper;  // a to z upper-cased
  bool folder = false;
  uint64_t creationTime = 0;  // file times: 100 ns units since 1601 (UTC)
  uint64_t accessTime = 0;
  uint64_t writeTime = 0;
  std::string data;  // a file's contents
  std::vector<PackNode> children;
};

struct ScanOptions {
  int codePage = 932;
  bool fixedTime = false;
};

// The file time written with --fixed-time: 2000-01-01 00:00:00 UTC.
constexpr uint64_t kFixedFileTime = 125911584000000000ull;

// Reads the folder at `path` (UTF-8) into a root node whose children are
// the folder's contents, sorted by name. On failure returns false with a
// message in `error`.
bool ScanFolder(const std::string& path, const ScanOptions& options, PackNode* root, std::string* error);

}  // namespace pack
