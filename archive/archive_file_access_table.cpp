// The kit's FileAccessTable over the process's archive file system.
#include "archive/archive_file_system.h"

namespace archive {

namespace {

// Each Table function forwards its arguments unchanged to the process instance. The table can then
// hold plain function pointers while all state lives in one object. The unused argument is passed
// through as well.
uint32_t TableOpen(const char16_t* path, int readCache, int unused, int asynchronous) {
  return ArchiveFileSystem::Process().Open(path, readCache, unused, asynchronous);
}
int TableClose(uint32_t handle) { return ArchiveFileSystem::Process().Close(handle); }
int64_t TableTell(uint32_t handle) { return ArchiveFileSystem::Process().Tell(handle); }
int TableSeek(uint32_t handle, int64_t offset, int origin) {
  return ArchiveFileSystem::Process().Seek(handle, offset, origin);
}
int64_t TableRead(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle) {
  return ArchiveFileSystem::Process().Read(buffer, elementSize, count, handle);
}
int TableEof(uint32_t handle) { return ArchiveFileSystem::Process().Eof(handle); }
int TableIdleCheck(uint32_t handle) { return ArchiveFileSystem::Process().IdleCheck(handle); }
int TableChangeDirectory(const char16_t* path) { return ArchiveFileSystem::Process().ChangeDirectory(path); }
int TableGetDirectory(char16_t* buffer) { return ArchiveFileSystem::Process().GetDirectory(buffer); }
int TableGetDirectoryBounded(char16_t* buffer, size_t bytes) {
  return ArchiveFileSystem::Process().GetDirectoryBounded(buffer, bytes);
}
int TableFindFirst(const char16_t* pattern, kit::WideDataFileInfo* info) {
  return ArchiveFileSystem::Process().FindFirst(pattern, info);
}
int TableFindNext(int findHandle, kit::WideDataFileInfo* info) {
  return ArchiveFileSystem::Process().FindNext(findHandle, info);
}
int TableFindClose(int findHandle) { return ArchiveFileSystem::Process().FindClose(findHandle); }

}  // namespace

// The instance is built on the first call. Function-local static initialisation makes that
// construction happen once, even when several threads reach it together.
ArchiveFileSystem& ArchiveFileSystem::Process() {
  // Never destroyed: the kit's own statics (the plain access, the log) may
  // be gone before it would be.
  static ArchiveFileSystem* const instance = new ArchiveFileSystem();
  return *instance;
}

// The table is built once, on the first call. Its entries must follow the order of the
// FileAccessTable fields. TableClose, TableEof and TableIdleCheck share one signature, so swapping
// two of them would still compile but would route calls to the wrong operation.
const kit::FileAccessTable& ArchiveFileAccessTable() {
  static const kit::FileAccessTable table = {
      TableOpen,         TableClose,        TableTell,
      TableSeek,         TableRead,         TableEof,
      TableIdleCheck,    TableChangeDirectory, TableGetDirectory,
      TableGetDirectoryBounded, TableFindFirst, TableFindNext,
      TableFindClose,
  };
  return table;
}

}  // namespace archive
