/*
 * Serves the kit's file calls from a map of path to bytes held by one global Disk. The constructor
 * saves the current FileAccessTable and installs these functions in its place. Each open file and
 * each search gets a slot in Disk, and the handles given out lead back to those slots. Paths from
 * callers go through Normal before lookup, and AddFile turns backslashes into slashes, so both
 * sides meet as "/" paths.
 */
#include "support/memory_file_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kit/file_access.h"
#include "kit/plain_folder_search.h"
#include "kit/plain_path.h"
#include "kit/utf16.h"

namespace test {

namespace {

// A file handle is a slot index with these top four bits set. The 0 returned for a missing file
// never carries them. Example: slot 2 gives 0xF0000002.
constexpr uint32_t kMarker = 0xF0000000u;
constexpr uint32_t kIndexMask = 0x0FFFFFFFu;

struct OpenFile {
  const std::string* bytes;
  int64_t position = 0;
  bool atEnd = false;
};

struct Search {
  std::vector<std::pair<std::string, bool>> entries;  // name, is a folder
  size_t next = 0;
};

struct Disk {
  std::map<std::string, std::string> files;
  std::vector<std::unique_ptr<OpenFile>> open;
  std::vector<std::unique_ptr<Search>> searches;
  int opens = 0;
  kit::FileAccessTable previous{};
};

Disk* disk = nullptr;

std::string Normal(const char16_t* path) {
  std::string native = kit::NativePath(kit::Utf16View(path));
  // A leading "./" is dropped so "./a.txt" finds the file added as "a.txt".
  if (native.rfind("./", 0) == 0) native.erase(0, 2);
  return native;
}

OpenFile* Find(uint32_t handle) {
  if ((handle & ~kIndexMask) != kMarker) return nullptr;
  const size_t index = handle & kIndexMask;
  return index < disk->open.size() ? disk->open[index].get() : nullptr;
}

uint32_t Open(const char16_t* path, int, int, int) {
  const auto file = disk->files.find(Normal(path));
  if (file == disk->files.end()) return 0;
  size_t index = 0;
  while (index < disk->open.size() && disk->open[index]) ++index;
  if (index == disk->open.size()) disk->open.emplace_back();
  disk->open[index] = std::make_unique<OpenFile>(OpenFile{&file->second});
  ++disk->opens;
  return static_cast<uint32_t>(index) | kMarker;
}

int Close(uint32_t handle) {
  if (!Find(handle)) return -1;
  disk->open[handle & kIndexMask].reset();
  return 0;
}

int64_t Tell(uint32_t handle) {
  const OpenFile* file = Find(handle);
  return file ? file->position : -1;
}

int Seek(uint32_t handle, int64_t offset, int origin) {
  OpenFile* file = Find(handle);
  if (!file || origin < 0 || origin > 2) return -1;
  const auto size = static_cast<int64_t>(file->bytes->size());
  const int64_t base = origin == 0 ? 0 : origin == 1 ? file->position : size;
  // The offset is clamped to one past the size in each direction so the sum cannot overflow, and
  // the position is then kept within the file. Example: size 10, position 4, offset -20 from the
  // current place gives 4 - 11, clamped to 0.
  file->position = std::clamp(base + std::clamp(offset, -size - 1, size + 1), int64_t{0}, size);
  file->atEnd = false;
  return 0;
}

int64_t Read(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle) {
  OpenFile* file = Find(handle);
  if (!file) return -1;
  if (elementSize == 0 || count == 0) return 0;
  if (!buffer) return -1;
  const auto left = static_cast<uint64_t>(file->bytes->size() - static_cast<size_t>(file->position));
  // Only whole elements are copied. Example: 10 bytes left, elementSize 4 and count 3 copy 8
  // bytes, return 2 and mark the end.
  const uint64_t whole = std::min(count, left / elementSize);
  std::memcpy(buffer, file->bytes->data() + file->position, whole * elementSize);
  file->position += static_cast<int64_t>(whole * elementSize);
  if (whole < count) file->atEnd = true;
  return static_cast<int64_t>(whole);
}

int Eof(uint32_t handle) {
  const OpenFile* file = Find(handle);
  return !file || file->atEnd ? -1 : 0;
}

int IdleCheck(uint32_t handle) { return Find(handle) ? 1 : -1; }

bool Next(Search& search, kit::WideDataFileInfo* info) {
  if (search.next >= search.entries.size()) return false;
  const auto& [name, isFolder] = search.entries[search.next++];
  *info = kit::WideDataFileInfo{};
  kit::CopyUtf16Bounded(info->name, std::size(info->name), kit::Utf8ToUtf16(name));
  info->isDirectory = isFolder ? 1 : 0;
  return true;
}

int FindFirst(const char16_t* pattern, kit::WideDataFileInfo* info) {
  const std::string native = Normal(pattern);
  const size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : native.substr(0, slash + 1);
  const std::string namePattern = native.substr(folder.size());
  std::set<std::pair<std::string, bool>> found;
  for (const auto& [path, bytes] : disk->files) {
    if (path.compare(0, folder.size(), folder) != 0) continue;
    const std::string rest = path.substr(folder.size());
    const size_t end = rest.find('/');
    // Only the first name after the folder is kept. A further slash means that name is a folder,
    // and the set merges the many files below it into one entry.
    found.emplace(rest.substr(0, end), end != std::string::npos);
  }
  auto search = std::make_unique<Search>();
  if (!found.empty()) {
    // "." and ".." appear only when the folder has any entry, and they pass through the same
    // pattern filter below.
    for (const char* dot : {".", ".."}) search->entries.emplace_back(dot, true);
  }
  std::vector<std::pair<std::string, bool>> sorted(found.begin(), found.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return kit::NameBefore(a.first, b.first); });
  search->entries.insert(search->entries.end(), sorted.begin(), sorted.end());
  std::erase_if(search->entries,
                [&](const auto& entry) { return !kit::MatchesNamePattern(entry.first, namePattern); });
  // A search with no matching entry is not stored and returns -1. Otherwise its handle is its
  // 1-based place in searches.
  if (!Next(*search, info)) return -1;
  disk->searches.push_back(std::move(search));
  return static_cast<int>(disk->searches.size());
}

Search* FindSearch(int handle) {
  if (handle <= 0 || static_cast<size_t>(handle) > disk->searches.size()) return nullptr;
  return disk->searches[static_cast<size_t>(handle) - 1].get();
}

int FindNext(int handle, kit::WideDataFileInfo* info) {
  Search* search = FindSearch(handle);
  return search && Next(*search, info) ? 0 : -1;
}

int FindClose(int handle) {
  if (!FindSearch(handle)) return -1;
  // Closed slots are emptied but never reused, so later handles keep their numbers and a closed
  // handle fails FindSearch.
  disk->searches[static_cast<size_t>(handle) - 1].reset();
  return 0;
}

}  // namespace

MemoryFileTable::MemoryFileTable() {
  // Disk is one global, so a second live table would overwrite the first one's state.
  if (disk) std::abort();  // one at a time
  disk = new Disk;
  disk->previous = kit::GetFileAccessTable();
  kit::FileAccessTable table{};
  table.Open = Open;
  table.Close = Close;
  table.Tell = Tell;
  table.Seek = Seek;
  table.Read = Read;
  table.Eof = Eof;
  table.IdleCheck = IdleCheck;
  table.FindFirst = FindFirst;
  table.FindNext = FindNext;
  table.FindClose = FindClose;
  kit::SetFileAccessTable(table);
}

MemoryFileTable::~MemoryFileTable() {
  // The previous table is restored before Disk is freed, so no installed function runs against a
  // deleted Disk.
  kit::SetFileAccessTable(disk->previous);
  delete disk;
  disk = nullptr;
}

void MemoryFileTable::AddFile(const std::string& path, std::string bytes) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  disk->files[native] = std::move(bytes);
}

int MemoryFileTable::openFiles() const {
  return static_cast<int>(std::count_if(disk->open.begin(), disk->open.end(),
                                        [](const auto& file) { return file != nullptr; }));
}

int MemoryFileTable::opens() const { return disk->opens; }

}  // namespace test
