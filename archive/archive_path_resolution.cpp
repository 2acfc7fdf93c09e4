// Which archive holds a path: the path is normalised and upper-cased, and
// each leading folder, shortest first, is tried as an archive of that name
// with the extension ("/game\DATA" gives the candidate "/game\DATA.dat";
// the last component, the file name, and the root itself are never tried).
// The first archive that opens wins and is kept in the path cache, which
// then serves every later path below its folder without a scan.
//
// Candidates are upper-cased but the file system tells letter case apart:
// a candidate's name is matched without regard to case among the entries of
// its folder as it is really named (the normalised path with its own case),
// so "data.dat" is found for DATA.dat.
#include <string>
#include <string_view>

#include "archive/archive_file_system.h"
#include "archive/normalize_full_path.h"
#include "kit/code_page.h"
#include "kit/plain_path.h"
#include "kit/utf16.h"

namespace archive {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string UpperCased(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = UpperAscii(c);
  return upper;
}

}  // namespace

std::u16string ArchiveFileSystem::LocateCandidate(std::u16string_view folder, std::u16string_view name) {
  const std::string nativeFolder = kit::NativePath(folder);
  std::u16string pattern = kit::Utf8ToUtf16(nativeFolder);
  if (pattern.empty() || pattern.back() != u'/') pattern += u'/';
  pattern += name;
  // The folder search of the plain access matches without regard to case;
  // a name with "*" or "?" may match others, so each match is checked.
  kit::WideDataFileInfo info;
  std::u16string found;
  const int search = plain_.FindFirst(pattern.c_str(), &info);
  for (int more = search; more >= 0; more = plain_.FindNext(search, &info)) {
    if (!info.isDirectory && UpperCased(kit::Utf16View(info.name)) == UpperCased(name)) {
      found = kit::Utf16View(info.name);
      break;
    }
  }
  if (search >= 0) plain_.FindClose(search);
  if (found.empty()) return found;
  std::string realFolder = kit::ResolvePathIgnoringCase(nativeFolder);
  if (realFolder.empty() || realFolder.back() != '/') realFolder += '/';
  return kit::Utf8ToUtf16(realFolder) + found;
}

ArchiveFileSystem::Resolution ArchiveFileSystem::ResolvePath(const char16_t* path, int* slot,
                                                             std::string* rest) {
  // 1: the absolute path, with its own letter case and upper-cased.
  const std::u16string_view given = kit::Utf16View(path);
  char16_t directory[kNormalizedPathBytes / sizeof(char16_t)] = {};
  plain_.GetDirectoryBounded(directory, sizeof(directory));
  if ((given.empty() || !IsSeparator(given[0])) && !IsSeparator(directory[0])) {
    // No current directory to go by: archives cannot be sought, but the
    // plain access may still open the path as it stands.
    return Resolution::kNotInArchive;
  }
  char16_t normalized[kNormalizedPathBytes / sizeof(char16_t)];
  if (NormalizeFullPath(path, normalized, sizeof(normalized), directory) != 0) return Resolution::kUnfit;
  const std::u16string_view original(normalized);
  const std::u16string upper = UpperCased(original);

  // 2: below the archive found last.
  int found = -1;
  size_t prefix = 0;
  const size_t cached = cache_.prefixLength;
  if (cached != 0 && upper.size() > cached && upper.compare(0, cached, cache_.archivePath, 0, cached) == 0 &&
      IsSeparator(upper[cached])) {
    found = AcquireArchive(cache_.archivePath, cache_.filePath, cache_.slot);
    if (found < 0) return Resolution::kNotInArchive;
    cache_.slot = found;  // it may have been opened again elsewhere
    prefix = cached;
  } else {
    // 3-5: scan the leading folders; the first character (the root) always
    // belongs to the first.
    const std::u16string extension = u"." + ExtensionInUse();
    size_t start = 1;
    for (;;) {
      size_t end = start;
      while (end < upper.size() && !IsSeparator(upper[end])) ++end;
      if (end == upper.size() || end == start) return Resolution::kNotInArchive;
      const std::u16string candidate = upper.substr(0, end) + extension;
      found = AcquireArchive(candidate, u"", -1);
      if (found < 0) {
        const std::u16string_view folder = start == 1 ? original.substr(0, 1) : original.substr(0, start - 1);
        const std::u16string file =
            LocateCandidate(folder, std::u16string_view(candidate).substr(start));
        if (!file.empty()) found = AcquireArchive(candidate, file, -1);
      }
      if (found >= 0) {
        cache_.slot = found;
        cache_.archivePath = candidate;
        cache_.filePath = slots_[found]->archive.Path();
        cache_.prefixLength = end;
        prefix = end;
        break;
      }
      start = end + 1;
    }
  }

  // 6: the rest of the path, in the archive's code page.
  std::string inArchive;
  if (!kit::Utf16ToCodePage(slots_[found]->archive.CodePage(), std::u16string_view(upper).substr(prefix + 1),
                            &inArchive)) {
    // A name the archive cannot spell is not in it.
    GiveBack(found);
    return Resolution::kNotInArchive;
  }
  *slot = found;
  if (rest) *rest = std::move(inArchive);
  return Resolution::kFound;
}

}  // namespace archive
