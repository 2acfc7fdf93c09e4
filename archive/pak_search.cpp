// Folder searches with wildcards inside an archive.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "archive/pak_archive.h"
#include "kit/code_page.h"
#include "kit/file_time.h"
#include "kit/utf16.h"

namespace archive {

// Splits at the last separator or ':'. Because the walk steps whole characters of the code page, a
// byte inside a multi-byte character is never tested alone. E.g. "DATA:X.BIN" gives name "X.BIN"
// and folder "DATA", and a path without a divider is all name with an empty folder.
void PakArchive::SplitPath(std::string_view path, std::string* name, std::string* folder) const {
  size_t divider = std::string_view::npos;
  size_t dividerBytes = 0;
  for (size_t i = 0; i < path.size();) {
    const kit::CodePageChar c = kit::CodePageCharAt(codePage_, path.substr(i));
    if (IsSeparator(c.value) || c.value == ':') {
      divider = i;
      dividerBytes = c.bytes;
    }
    i += c.bytes;
  }
  if (divider == std::string_view::npos) {
    name->assign(path);
    folder->clear();
    return;
  }
  name->assign(path.substr(divider + dividerBytes));
  folder->assign(path.substr(0, divider));
}

// Returns 0 on a match, else -1. Characters compare by their bytes, and '?' matches any one
// character. A run of '*' skips to the first place the next pattern character occurs, without
// backtracking. E.g. "*A" fails on "BAA", because the star stops at the first A and the rest of
// the name then outlasts the pattern.
int PakArchive::MatchWildcard(std::string_view name, std::string_view pattern) const {
  auto at = [this](std::string_view text, size_t pos) { return kit::CodePageCharAt(codePage_, text.substr(pos)); };
  auto same = [](std::string_view a, size_t ap, std::string_view b, size_t bp, size_t bytes) {
    return a.substr(ap, bytes) == b.substr(bp, bytes);
  };
  size_t n = 0;
  size_t p = 0;
  while (n < name.size()) {
    // Name characters are left but the pattern is used up: no match.
    if (p == pattern.size()) return -1;
    kit::CodePageChar pc = at(pattern, p);
    if (pc.value == '*') {
      while (p < pattern.size() && at(pattern, p).value == '*') p += at(pattern, p).bytes;
      // A trailing star matches whatever remains of the name.
      if (p == pattern.size()) return 0;
      // No backtracking: the first occurrence of the next character.
      pc = at(pattern, p);
      while (n < name.size()) {
        const kit::CodePageChar nc = at(name, n);
        if (nc.bytes == pc.bytes && same(name, n, pattern, p, nc.bytes)) break;
        n += nc.bytes;
      }
      if (n == name.size()) return -1;
      continue;
    }
    const kit::CodePageChar nc = at(name, n);
    if (pc.value != '?' && (nc.bytes != pc.bytes || !same(name, n, pattern, p, nc.bytes))) return -1;
    n += nc.bytes;
    p += pc.bytes;
  }
  // Once the name is used up, only stars may remain in the pattern.
  while (p < pattern.size()) {
    const kit::CodePageChar pc = at(pattern, p);
    if (pc.value != '*') return -1;
    p += pc.bytes;
  }
  return 0;
}

std::unique_ptr<PakFindState> PakArchive::FindFirst(std::string_view pattern, kit::WideDataFileInfo* info) {
  if (!IsOpen()) return nullptr;
  auto state = std::make_unique<PakFindState>();
  std::string folderPart;
  // Both parts are upper-cased because FindNext compares against upper-cased entry names.
  SplitPath(pattern, &state->pattern, &folderPart);
  kit::CodePageUpperCase(codePage_, state->pattern.data(), state->pattern.size());
  kit::CodePageUpperCase(codePage_, folderPart.data(), folderPart.size());

  // ChangeDirectory moves current_, so it is saved and restored on both paths; the search keeps
  // its own folder in state and leaves the archive's current folder as it was.
  const PakDirectoryEntry saved = current_;
  if (!folderPart.empty() && ChangeDirectory(folderPart, false) != 0) {
    current_ = saved;
    return nullptr;
  }
  state->folder = current_;
  current_ = saved;

  state->nextIndex = 0;
  // FindNext sets nextIndex to the index it matched, so it is stepped past here before the state
  // is returned.
  if (FindNext(*state, info) != 0) return nullptr;
  ++state->nextIndex;
  return state;
}

int PakArchive::FindNext(PakFindState& state, kit::WideDataFileInfo* info) {
  if (!IsOpen()) return -1;
  const PakDirectoryEntry& folder = state.folder;
  // The folder's entries, then "." and, below the root, "..". The count was
  // checked against the file table when the folder was read.
  const uint64_t positions = folder.count + (folder.IsRoot() ? 1 : 2);
  // The dot names are put into the archive's code page so they are matched like any entry name.
  const std::string dot = kit::AsciiInCodePage(codePage_, ".");
  const std::string dotDot = kit::AsciiInCodePage(codePage_, "..");
  for (uint64_t index = state.nextIndex; index < positions; ++index) {
    std::string_view name;
    // Indexes below count are the folder's entries; count itself is "." and count + 1 is "..",
    // which exists only below the root.
    if (index < folder.count) {
      PakFileEntry entry;
      NameView n;
      if (!ReadEntryOfFolder(folder, index, &entry) || !ReadName(entry.nameOffset, &n)) return -1;
      // A damaged folder entry that leads back up, or to a folder listed
      // elsewhere, is left out: a recursive walk of the listing would never
      // end.
      if (entry.IsFolder() && !IsOwnSubfolder(folder, entry)) continue;
      name = UpperName(n);
    } else {
      name = index == folder.count ? dot : dotDot;
    }
    if (MatchWildcard(name, state.pattern) != 0) continue;
    state.nextIndex = index;
    return ReportMatch(state, index, info) ? 0 : -1;
  }
  return -1;
}

bool PakArchive::IsOwnSubfolder(const PakDirectoryEntry& folder, const PakFileEntry& entry) const {
  NameView n;
  PakSearchName name;
  PakFileEntry reached;
  PakDirectoryEntry child;
  // A subfolder is its own only if looking up its name in this folder finds this very entry, and
  // its directory entry points back to this entry and names this folder as its parent.
  return ReadName(entry.nameOffset, &n) && MakeSearchName(&name, n.stored) >= 0 &&
         FindInFolder(folder, name, true, &reached) && reached.offset == entry.offset &&
         ReadFolder(entry.dataOffset, &child) && child.ownEntry == entry.offset && child.parent == folder.offset;
}

bool PakArchive::ReportMatch(const PakFindState& state, uint64_t index, kit::WideDataFileInfo* info) const {
  if (info == nullptr) return true;
  *info = kit::WideDataFileInfo();
  std::u16string wide;
  if (index < state.folder.count) {
    PakFileEntry entry;
    NameView n;
    if (!ReadEntryOfFolder(state.folder, index, &entry) || !ReadName(entry.nameOffset, &n)) return false;
    kit::CodePageToUtf16(codePage_, n.stored, &wide);
    info->isDirectory = entry.IsFolder() ? 1 : 0;
    info->size = static_cast<int64_t>(entry.size);
    info->creationTime = kit::FileTimeToLocalDate(entry.creationTime);
    info->lastWriteTime = kit::FileTimeToLocalDate(entry.writeTime);
  } else {
    wide = index == state.folder.count ? u"." : u"..";
    info->isDirectory = 1;
  }
  // The name is copied bounded by the size of the info's name array.
  kit::CopyUtf16Bounded(info->name, std::size(info->name), wide);
  return true;
}

}  // namespace archive
