/*
 * Maps kit paths onto the Linux file system. NativePath turns a UTF-16 path into UTF-8 with
 * slashes, and ListFolderSorted lists a folder in NameBefore order. ResolvePathIgnoringCase uses
 * those listings to repair, one component at a time, a path whose letter case differs from what is
 * on disk.
 */
#include "kit/plain_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "kit/utf16.h"

namespace kit {

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling link still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

}  // namespace

std::string NativePath(std::u16string_view path) {
  std::string native = Utf16ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

bool NameBefore(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ua = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto ub = static_cast<unsigned char>(UpperAscii(b[i]));
    if (ua != ub) return ua < ub;
  }
  // A name that is a case-insensitive prefix of the other sorts first. Names that differ only in
  // case fall back to raw bytes, so "A" sorts before "a".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::vector<std::string> ListFolderSorted(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return NameBefore(a, b); });
  return names;
}

std::string ResolvePathIgnoringCase(const std::string& path) {
  // The common case costs a single lstat; only a path that is missing as written gets walked.
  if (path.empty() || Exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view component(path.data() + start, end - start);
    start = end + 1;
    // Empty components, from doubled or trailing slashes, are skipped. "." and ".." are kept as
    // written.
    if (component.empty()) continue;
    std::string candidate = Join(resolved, component);
    if (component != "." && component != ".." && !Exists(candidate)) {
      bool found = false;
      // Example: with "data/graph/A.png" on disk, "Data/GRAPH/a.png" resolves "data", then
      // "graph", then "A.png", each looked up in its already-resolved parent.
      for (const std::string& name : ListFolderSorted(resolved)) {
        if (EqualIgnoringAsciiCase(name, component)) {
          candidate = Join(resolved, name);
          found = true;
          break;
        }
      }
      if (!found) return path;
    }
    resolved = std::move(candidate);
  }
  // Keep a final separator ("folder/" names the folder itself).
  if (path.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace kit
