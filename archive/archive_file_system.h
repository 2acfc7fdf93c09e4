// The file layer under every data file the kit reads: each path is first
// sought in an archive named after one of its leading folders ("data.dat"
// for data/graph/x.png, which is then read as GRAPH\X.PNG inside it), and
// only when no archive holds the path, or the archive found lacks the file,
// opened as a plain file through the plain access it was given. A folder
// search runs in the archive alone when one holds the pattern's folder.
//
// The kit fills its FileAccessTable with the operations of the process's
// instance (ArchiveFileAccessTable()); tests may make instances of their own
// over an instrumented plain access.
//
// File handles are the handle's index OR 0xF0000000, 0 meaning failure;
// every operation checks the marker and that the index is an open file.
// Find handles are small positive indices, -1 meaning failure. The lowest
// free index is always taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_file_stream.h"
#include "kit/file_access.h"

namespace archive {

constexpr size_t kMaxOpenArchives = 4096;
constexpr size_t kMaxOpenFiles = 0x8000;
constexpr size_t kMaxFileSearches = 0x8000;
constexpr uint32_t kFileHandleMarker = 0xF0000000u;
constexpr uint32_t kFileHandleIndexMask = 0x0FFFFFFFu;
// An extension of more characters than this counts as none set.
constexpr size_t kMaxArchiveExtensionChars = 63;
// The extension used while none is set.
inline constexpr char16_t kDefaultArchiveExtension[] = u"PAK";
// Paths are normalised into a buffer of this many bytes; a path whose
// normalised form does not fit is refused.
constexpr size_t kNormalizedPathBytes = 3072;

// The log lines of a refused Open.
inline constexpr char kTooManyOpenFilesMessage[] = "同時に開けるファイルの数が限界を超えました\n";
inline constexpr char kNoHandleMemoryMessage[] = "ファイルの情報を格納するメモリの確保に失敗しました\n";

// One open archive.
struct ArchiveSlot {
  // Open file handles and find handles that use it.
  int32_t references = 0;
  PakArchive archive;
  // The candidate it was found as (upper-cased folders, the extension as
  // set), compared case-sensitively and in full.
  std::u16string path;
};

// The last archive that path resolution found by scanning.
struct ArchivePathCache {
  int slot = -1;
  std::u16string archivePath;  // the candidate, as in ArchiveSlot::path
  std::u16string filePath;     // the archive file as found on disk
  size_t prefixLength = 0;     // characters before the "."; 0 = empty
};

// One open file.
struct ArchiveFileHandle {
  bool inArchive = false;
  uint32_t plainHandle = 0;  // plain files
  int slot = -1;             // archive files
  PakFileStream stream;      // archive files
};

// One folder search.
struct ArchiveFindHandle {
  bool inArchive = false;
  int slot = -1;
  int plainHandle = -1;
  std::unique_ptr<PakFindState> search;
};

class ArchiveFileSystem {
 public:
  explicit ArchiveFileSystem(const kit::FileAccessTable& plain = kit::PlainFileAccessTable());
  // Closes every file, search and archive still open.
  ~ArchiveFileSystem();
  ArchiveFileSystem(const ArchiveFileSystem&) = delete;
  ArchiveFileSystem& operator=(const ArchiveFileSystem&) = delete;

  // The instance behind the kit's table (never destroyed).
  static ArchiveFileSystem& Process();

  // The thirteen operations of the FileAccessTable.
  uint32_t Open(const char16_t* path, int readCache, int unused, int asynchronous);
  int Close(uint32_t handle);
  int64_t Tell(uint32_t handle);
  int Seek(uint32_t handle, int64_t offset, int origin);
  int64_t Read(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle);
  int Eof(uint32_t handle);
  int IdleCheck(uint32_t handle);
  int ChangeDirectory(const char16_t* path);
  int GetDirectory(char16_t* buffer);
  int GetDirectoryBounded(char16_t* buffer, size_t bufferBytes);
  int FindFirst(const char16_t* pattern, kit::WideDataFileInfo* info);
  int FindNext(int findHandle, kit::WideDataFileInfo* info);
  int FindClose(int findHandle);

  // 0, or -1 when already initialised / not initialised. Both close the
  // archives that nothing uses.
  int Initialize();
  int Terminate();
  // The extension without the dot: 1 to 63 characters are kept, anything
  // else (nullptr, empty, longer) brings back the default. 0.
  int SetExtension(const char16_t* extension);
  // As set; empty while the default applies.
  const std::u16string& Extension() const { return extension_; }

  enum class Resolution {
    kFound,         // in the archive of *slot, which holds a new reference
    kNotInArchive,  // no archive holds the path
    kUnfit,         // the path does not fit the layer: refuse it
  };
  // Finds the archive that holds `path`; on kFound `rest` is the path
  // inside it, in the archive's code page.
  Resolution ResolvePath(const char16_t* path, int* slot, std::string* rest);
  // The slot of the archive known as `archivePath`, with one more reference:
  // an open one, else the archive file at `filePath` opened into the lowest
  // free slot (none when `filePath` is empty). -1 on failure.
  int AcquireArchive(const std::u16string& archivePath, const std::u16string& filePath, int hint);
  // Closes every archive without references.
  void ReleaseUnusedArchives();

  // What tests look at.
  int ArchivesInUse() const { return archivesInUse_; }
  int HandlesInUse() const { return handlesInUse_; }
  // -1 for an empty slot.
  int References(int slot) const;
  const ArchivePathCache& PathCache() const { return cache_; }

 private:
  std::u16string ExtensionInUse() const;
  // The archive file on disk for a candidate whose folder is `folder` (as
  // normalised, letter case kept) and whose name is `name`; empty when none.
  std::u16string LocateCandidate(std::u16string_view folder, std::u16string_view name);
  void GiveBack(int slot);
  ArchiveFileHandle* FileHandle(uint32_t handle) const;
  ArchiveFindHandle* FindHandle(int findHandle) const;

  kit::FileAccessTable plain_;
  std::mutex lock_;
  bool initialised_ = false;
  std::vector<std::unique_ptr<ArchiveSlot>> slots_;
  std::unordered_map<std::u16string, int> slotByPath_;  // of the occupied slots
  std::vector<std::unique_ptr<ArchiveFileHandle>> handles_;
  std::vector<std::unique_ptr<ArchiveFindHandle>> finds_;
  std::u16string extension_;
  int archivesInUse_ = 0;
  int handlesInUse_ = 0;
  size_t firstFreeHandle_ = 0;  // no free handle lies below it
  ArchivePathCache cache_;
};

// The kit's table over ArchiveFileSystem::Process().
const kit::FileAccessTable& ArchiveFileAccessTable();

}  // namespace archive
