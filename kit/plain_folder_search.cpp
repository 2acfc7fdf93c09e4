/*
 * Implements folder search as a snapshot. PlainFindFirst resolves the folder of the pattern, reads
 * its sorted listing once and keeps the matching names in a Search. PlainFindNext then walks those
 * stored names, and PlainFindClose frees the slot. Searches live in one process-wide table guarded
 * by a mutex, and a handle is the slot index plus one. Each entry is statted only when it is about
 * to be reported, so a file removed after the listing is skipped rather than reported.
 */
#include "kit/plain_folder_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/file_time.h"
#include "kit/plain_path.h"
#include "kit/utf16.h"

namespace kit {

namespace {

// More searches than this open at once means a caller never closes them.
constexpr size_t kMaxSearches = 0x8000;

// One open search: the folder as resolved (empty means the current folder), the matching names in
// report order, and the index of the next name to try.
struct Search {
  std::string folder;
  std::vector<std::string> names;
  size_t next = 0;
};

// Slot i holds the search of handle i + 1. A closed search leaves a null slot that PlainFindFirst
// reuses, which keeps handles small.
struct SearchTable {
  std::mutex lock;
  std::vector<std::unique_ptr<Search>> slots;
};

SearchTable& Searches() {
  static SearchTable table;
  return table;
}

// Length of the UTF-8 character at the start of text (1 for a stray byte).
size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte picks the length: below 0xC0 (ASCII or a stray trail byte) gives 1, 0xC0–0xDF
  // gives 2, 0xE0–0xEF gives 3, and anything higher gives 4. A length that would run past the text
  // falls back to 1, so callers never step beyond the end.
  size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return length <= text.size() ? length : 1;
}

// Fills info for one entry; false when the entry is to be left out (gone
// meanwhile, a dangling link, or a link to a folder).
bool FillInfo(const std::string& folder, const std::string& name, WideDataFileInfo* info) {
  // An empty folder means the current folder, so a bare name such as "save.dat" is statted as
  // "./save.dat".
  const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name;
  const unsigned int wanted = STATX_BASIC_STATS | STATX_BTIME;
  struct statx st;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, wanted, &st) != 0) return false;
  if (S_ISLNK(st.stx_mode)) {
    // Here the link is followed. Failure means a dangling link, and a folder target is dropped. A
    // file target is reported with the target's own data, because st is overwritten.
    if (statx(AT_FDCWD, path.c_str(), 0, wanted, &st) != 0) return false;
    if (S_ISDIR(st.stx_mode)) return false;
  }
  *info = WideDataFileInfo{};
  CopyUtf16Bounded(info->name, sizeof(info->name) / sizeof(info->name[0]), Utf8ToUtf16(name));
  info->isDirectory = S_ISDIR(st.stx_mode) ? 1 : 0;
  info->size = info->isDirectory ? 0 : static_cast<int64_t>(st.stx_size);
  // When the file system supplies no birth time, or reports it as zero, the creation time falls
  // back to the last write time.
  const bool hasBirth = (st.stx_mask & STATX_BTIME) != 0 && st.stx_btime.tv_sec != 0;
  info->creationTime = UnixTimeToLocalDate(hasBirth ? st.stx_btime.tv_sec : st.stx_mtime.tv_sec);
  info->lastWriteTime = UnixTimeToLocalDate(st.stx_mtime.tv_sec);
  return true;
}

// Reports the next entry that can be reported; false when none is left.
bool Advance(Search& search, WideDataFileInfo* info) {
  // Lets a caller pass a null info and still move past the next reportable entry.
  WideDataFileInfo scratch;
  while (search.next < search.names.size()) {
    // next is advanced before the entry is tried. An entry that vanished or links to a folder is
    // therefore skipped for good and never retried.
    const std::string& name = search.names[search.next++];
    if (FillInfo(search.folder, name, info ? info : &scratch)) return true;
  }
  return false;
}

Search* Find(SearchTable& table, int findHandle) {
  // Handles are 1-based. Zero, negative and too-large handles give null, and a closed slot gives
  // null through its empty pointer.
  if (findHandle <= 0 || static_cast<size_t>(findHandle) > table.slots.size()) return nullptr;
  return table.slots[static_cast<size_t>(findHandle) - 1].get();
}

}  // namespace

// Example with pattern "a*c" and name "ABBC": "a" matches "A", then the star records p = 2 and
// starName = 1. "c" fails against "B" twice, and each failure retries one character further along
// (starName 2, then 3). Finally "c" matches "C", the pattern is used up, and the result is true.
bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one back-tracking point for the last "*".
  size_t n = 0, p = 0;
  size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      // "?" consumes one whole UTF-8 character rather than one byte.
      n += CharacterLength(name.substr(n));
    } else if (p < pattern.size() && UpperAscii(pattern[p]) == UpperAscii(name[n])) {
      ++p;
      ++n;
    } else if (starPattern != std::string_view::npos) {
      // On a mismatch after a star, the star absorbs one more character of the name and the
      // pattern is retried from just after the star.
      p = starPattern;
      starName += CharacterLength(name.substr(starName));
      n = starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int PlainFindFirst(const char16_t* pattern, WideDataFileInfo* info) {
  const std::string native = NativePath(Utf16View(pattern));
  if (native.empty()) return -1;
  const size_t slash = native.rfind('/');
  auto search = std::make_unique<Search>();
  std::string namePattern;
  if (slash == std::string::npos) {
    namePattern = native;
  } else {
    // For a pattern like "/x*" the slash sits at index 0, so the folder becomes the root rather
    // than an empty string (which would mean the current folder).
    search->folder = ResolvePathIgnoringCase(slash == 0 ? "/" : native.substr(0, slash));
    namePattern = native.substr(slash + 1);
  }
  // A pattern that ends in a separator has no name part and finds nothing.
  if (namePattern.empty()) return -1;
  // ListFolderSorted leaves out "." and "..", so they are matched here and placed ahead of every
  // other name.
  for (const char* dot : {".", ".."}) {
    if (MatchesNamePattern(dot, namePattern)) search->names.emplace_back(dot);
  }
  for (std::string& name : ListFolderSorted(search->folder)) {
    if (MatchesNamePattern(name, namePattern)) search->names.push_back(std::move(name));
  }
  // The first entry is reported before a slot is taken, so a search that finds nothing returns -1
  // without ever occupying the table.
  if (!Advance(*search, info)) return -1;

  // The listing and stat work above run without the lock; only the slot table is shared.
  SearchTable& table = Searches();
  std::lock_guard<std::mutex> guard(table.lock);
  for (size_t i = 0; i < table.slots.size(); ++i) {
    if (!table.slots[i]) {
      table.slots[i] = std::move(search);
      return static_cast<int>(i + 1);
    }
  }
  // Once kMaxSearches searches are open, a new one fails instead of growing the table.
  if (table.slots.size() >= kMaxSearches) return -1;
  table.slots.push_back(std::move(search));
  return static_cast<int>(table.slots.size());
}

int PlainFindNext(int findHandle, WideDataFileInfo* info) {
  SearchTable& table = Searches();
  std::lock_guard<std::mutex> guard(table.lock);
  Search* search = Find(table, findHandle);
  if (!search) return -1;
  return Advance(*search, info) ? 0 : -1;
}

int PlainFindClose(int findHandle) {
  SearchTable& table = Searches();
  std::lock_guard<std::mutex> guard(table.lock);
  if (!Find(table, findHandle)) return -1;
  table.slots[static_cast<size_t>(findHandle) - 1].reset();
  return 0;
}

}  // namespace kit
