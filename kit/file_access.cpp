/*
 * Keeps the process-wide FileAccessTable that every loader calls through, and brackets the file
 * layer's life. SetFileAccessTable copies a caller's table and fills each empty operation with a
 * refusing one, so a caller can call any entry without checking it for null. StartFileLayer
 * initialises the archive file system, installs its table and saves the working directory.
 * EndFileLayer changes back to that directory before it terminates the archive system.
 */
#include "kit/file_access.h"

#include "archive/archive_file_system.h"
#include "kit/utf16.h"

namespace kit {

namespace {

// Buffer for the saved working directory, in bytes.
constexpr size_t kDirectoryBufferBytes = 3072;

// Stand-ins for operations a caller's table leaves empty: they refuse.
uint32_t RefuseOpen(const char16_t*, int, int, int) { return 0; }
int RefuseHandle(uint32_t) { return -1; }
int64_t RefuseTell(uint32_t) { return -1; }
int RefuseSeek(uint32_t, int64_t, int) { return -1; }
int64_t RefuseRead(void*, uint64_t, uint64_t, uint32_t) { return -1; }
int IgnorePath(const char16_t*) { return 0; }
int EmptyDirectory(char16_t* buffer) {
  if (buffer) buffer[0] = u'\0';
  return 0;
}
// The zero is written only when at least one char16_t fits, so a buffer of 0 or 1 byte is left
// untouched.
int EmptyDirectoryBounded(char16_t* buffer, size_t bytes) {
  if (buffer && bytes >= sizeof(char16_t)) buffer[0] = u'\0';
  return 0;
}
int RefuseFindFirst(const char16_t*, WideDataFileInfo*) { return -1; }
int RefuseFindNext(int, WideDataFileInfo*) { return -1; }
int RefuseFindHandle(int) { return -1; }

struct FileLayerState {
  FileAccessTable table = PlainFileAccessTable();
  std::u16string savedDirectory;
};

// A function-local static, so the table is the plain access from its first use on, whatever the
// order of static initialisation.
FileLayerState& State() {
  static FileLayerState state;
  return state;
}

template <typename F>
void FillIfEmpty(F*& operation, F* standIn) {
  if (!operation) operation = standIn;
}

}  // namespace

const FileAccessTable& GetFileAccessTable() { return State().table; }

void SetFileAccessTable(const FileAccessTable& table) {
  FileAccessTable complete = table;
  FillIfEmpty(complete.Open, RefuseOpen);
  FillIfEmpty(complete.Close, RefuseHandle);
  FillIfEmpty(complete.Tell, RefuseTell);
  FillIfEmpty(complete.Seek, RefuseSeek);
  FillIfEmpty(complete.Read, RefuseRead);
  FillIfEmpty(complete.Eof, RefuseHandle);
  FillIfEmpty(complete.IdleCheck, RefuseHandle);
  FillIfEmpty(complete.ChangeDirectory, IgnorePath);
  FillIfEmpty(complete.GetDirectory, EmptyDirectory);
  FillIfEmpty(complete.GetDirectoryBounded, EmptyDirectoryBounded);
  FillIfEmpty(complete.FindFirst, RefuseFindFirst);
  FillIfEmpty(complete.FindNext, RefuseFindNext);
  FillIfEmpty(complete.FindClose, RefuseFindHandle);
  State().table = complete;
}

void StartFileLayer() {
  // Every data file is sought in an archive first, then as a plain file.
  archive::ArchiveFileSystem::Process().Initialize();
  SetFileAccessTable(archive::ArchiveFileAccessTable());
  // 1536 characters, more than the 1024 characters plus terminator the getters write, so a
  // directory the getter can report always fits here.
  char16_t buffer[kDirectoryBufferBytes / sizeof(char16_t)] = {};
  State().table.GetDirectoryBounded(buffer, sizeof(buffer));
  State().savedDirectory = Utf16View(buffer);
}

void EndFileLayer() {
  FileLayerState& state = State();
  // An empty saved directory (unreadable or too long at start) leaves the working directory as it
  // is.
  if (!state.savedDirectory.empty()) state.table.ChangeDirectory(state.savedDirectory.c_str());
  state.savedDirectory.clear();
  archive::ArchiveFileSystem::Process().Terminate();
}

}  // namespace kit
