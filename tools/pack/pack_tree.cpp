/*
 * Reads a folder from disk into a PackNode tree. ScanFolder checks the root and hands off to
 * ScanInto, which lists each folder, converts every name from UTF-8 to the archive's code page and
 * upper-cases it, records times, reads files whole and recurses into subfolders. A set of (device,
 * inode) pairs for the folders on the current path rejects link cycles. Each folder's children are
 * sorted by upper-cased name and checked for names that differ only in case. Any failure stops the
 * scan with a message.
 */
#include "tools/pack/pack_tree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>

#include "kit/code_page.h"
#include "kit/file_time.h"

namespace pack {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end sets failbit but not badbit, so only badbit signals a read error.
  return !in.bad();
}

void SetTimes(const struct stat& st, const ScanOptions& options, PackNode* node) {
  if (options.fixedTime) {
    // With all three times fixed, the same contents give byte-identical archives.
    node->creationTime = node->accessTime = node->writeTime = kFixedFileTime;
    return;
  }
  node->writeTime = kit::UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  node->accessTime = kit::UnixTimeToFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  // st_ctim is the status-change time, stored here as the creation time.
  node->creationTime = kit::UnixTimeToFileTime(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
}

bool NameInCodePage(const std::string& utf8, int codePage, std::string* out) {
  std::u16string wide;
  // The name passes through UTF-16; a character the target code page lacks makes the conversion
  // fail.
  return kit::CodePageToUtf16(kit::kCodePageUtf8, utf8, &wide) && kit::Utf16ToCodePage(codePage, wide, out);
}

bool ScanInto(const std::string& path, const ScanOptions& options, std::set<FolderId>* ancestors,
              PackNode* folder, std::string* error) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) {
    *error = "cannot read the folder " + path;
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // Sorting makes the stat and read order, and so the first error reported, independent of
  // readdir's order.
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    const std::string full = path + "/" + name;
    struct stat st{};
    // stat follows symbolic links, so a link to a folder is scanned as a folder and the ancestor
    // set is what stops loops.
    if (stat(full.c_str(), &st) != 0) {
      *error = "cannot read " + full;
      return false;
    }
    PackNode node;
    if (!NameInCodePage(name, options.codePage, &node.name)) {
      *error = "the name " + full + " cannot be written in code page " + std::to_string(options.codePage);
      return false;
    }
    node.upper = node.name;
    kit::CodePageUpperCase(options.codePage, node.upper.data(), node.upper.size());
    SetTimes(st, options, &node);
    if (S_ISDIR(st.st_mode)) {
      node.folder = true;
      const FolderId id{st.st_dev, st.st_ino};
      // The set holds only the current path's folders; erasing after the return lets the same
      // folder, reached through two links that are not nested, be packed twice instead of
      // rejected.
      if (!ancestors->insert(id).second) {
        *error = "the folder " + full + " contains itself (a link cycle)";
        return false;
      }
      const bool ok = ScanInto(full, options, ancestors, &node, error);
      ancestors->erase(id);
      if (!ok) return false;
    } else if (S_ISREG(st.st_mode)) {
      if (!ReadWholeFile(full, &node.data)) {
        *error = "cannot read " + full;
        return false;
      }
    } else {
      *error = full + " is neither a file nor a folder";
      return false;
    }
    folder->children.push_back(std::move(node));
  }
  // Entries in the order of their upper-cased names, then their stored names.
  std::stable_sort(folder->children.begin(), folder->children.end(), [](const PackNode& a, const PackNode& b) {
    return std::tie(a.upper, a.name) < std::tie(b.upper, b.name);
  });
  // The archive finds names without regard to a-z case: two names that
  // differ only there could not both be found.
  for (size_t i = 1; i < folder->children.size(); ++i) {
    if (folder->children[i].upper == folder->children[i - 1].upper) {
      *error = "two names in " + path + " differ only in letter case";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ScanFolder(const std::string& path, const ScanOptions& options, PackNode* root, std::string* error) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = "cannot read the folder " + path;
    return false;
  }
  *root = PackNode();
  root->folder = true;
  SetTimes(st, options, root);
  // The root is in the set from the start, so a link back to it counts as a cycle.
  std::set<FolderId> ancestors{{st.st_dev, st.st_ino}};
  return ScanInto(path, options, &ancestors, root, error);
}

}  // namespace pack
