// Opening, reading and closing files of the archive file system, and the
// current-directory operations, which act on the process only.
#include <limits>
#include <new>

#include "archive/archive_file_system.h"
#include "kit/kit.h"

namespace archive {

// Open initialises the layer lazily. Under the lock it refuses once all handle entries are taken.
// It then takes the lowest free index at or above firstFreeHandle_; the count check has proved a
// free entry exists, so the scan stays inside handles_.
uint32_t ArchiveFileSystem::Open(const char16_t* path, int readCache, int /*unused*/, int asynchronous) {
  if (!initialised_) Initialize();
  std::unique_lock<std::mutex> guard(lock_);
  if (static_cast<size_t>(handlesInUse_) >= handles_.size()) {
    guard.unlock();
    kit::WriteLog("%s", kTooManyOpenFilesMessage);
    return 0;
  }
  size_t index = firstFreeHandle_;
  while (handles_[index]) ++index;
  std::unique_ptr<ArchiveFileHandle> handle(new (std::nothrow) ArchiveFileHandle);
  if (!handle) {
    guard.unlock();
    kit::WriteLog("%s", kNoHandleMemoryMessage);
    return 0;
  }

  // On kFound the slot already carries one reference, which this handle keeps. If the stream
  // cannot open the entry, the reference is given back and the file is tried on disk instead.
  int slot = -1;
  std::string rest;
  switch (ResolvePath(path, &slot, &rest)) {
    case Resolution::kUnfit:
      return 0;
    case Resolution::kFound:
      if (handle->stream.Open(slots_[slot]->archive, rest, asynchronous) == 0) {
        handle->inArchive = true;
        handle->slot = slot;
      } else {
        GiveBack(slot);  // the archive lacks the file; it stays open
      }
      break;
    case Resolution::kNotInArchive:
      break;
  }
  // Plain files are opened with the path as given, not the normalised one. The third argument is
  // always passed as 1, whatever the caller gave.
  if (!handle->inArchive) {
    handle->plainHandle = plain_.Open(path, readCache, 1, asynchronous);
    if (handle->plainHandle == 0) return 0;
  }
  // Example: index 5 yields 0xF0000005. Index 0 yields 0xF0000000, so a valid handle is never 0,
  // the failure value.
  handles_[index] = std::move(handle);
  ++handlesInUse_;
  firstFreeHandle_ = index + 1;
  return static_cast<uint32_t>(index) | kFileHandleMarker;
}

// The archive reference is only decremented; the archive itself stays open until
// ReleaseUnusedArchives drops it. Lowering firstFreeHandle_ lets the next Open find the freed
// index first.
int ArchiveFileSystem::Close(uint32_t handle) {
  std::lock_guard<std::mutex> guard(lock_);
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  if (file->inArchive) {
    GiveBack(file->slot);
    file->stream.Close();
  } else {
    plain_.Close(file->plainHandle);
  }
  const size_t index = handle & kFileHandleIndexMask;
  handles_[index].reset();
  --handlesInUse_;
  if (index < firstFreeHandle_) firstFreeHandle_ = index;
  return 0;
}

// Tell, Seek, Eof and IdleCheck take no lock. Each forwards to the stream or to the plain access,
// depending on where the file was opened, and returns -1 for an unknown handle.
int64_t ArchiveFileSystem::Tell(uint32_t handle) {
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  return file->inArchive ? static_cast<int64_t>(file->stream.Tell()) : plain_.Tell(file->plainHandle);
}

int ArchiveFileSystem::Seek(uint32_t handle, int64_t offset, int origin) {
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  return file->inArchive ? file->stream.Seek(offset, origin) : plain_.Seek(file->plainHandle, offset, origin);
}

// Plain reads return the plain access's result unchecked. Archive reads cap count so that
// elementSize*count fits in int64. The byte total is divided back into elements, dropping a
// partial last element: elementSize 4 with 10 bytes read gives 2.
int64_t ArchiveFileSystem::Read(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle) {
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  if (!file->inArchive) return plain_.Read(buffer, elementSize, count, file->plainHandle);
  if (elementSize == 0 || count == 0) return 0;
  if (!buffer) return -1;
  const uint64_t maxCount = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / elementSize;
  if (count > maxCount) count = maxCount;
  const int64_t bytes = file->stream.Read(buffer, elementSize * count);
  return bytes < 0 ? -1 : bytes / static_cast<int64_t>(elementSize);
}

int ArchiveFileSystem::Eof(uint32_t handle) {
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  return file->inArchive ? file->stream.Eof() : plain_.Eof(file->plainHandle);
}

int ArchiveFileSystem::IdleCheck(uint32_t handle) {
  ArchiveFileHandle* file = FileHandle(handle);
  if (!file) return -1;
  return file->inArchive ? file->stream.IdleCheck() : plain_.IdleCheck(file->plainHandle);
}

// The directory operations go straight to the plain access and report 0 whatever it returned.
int ArchiveFileSystem::ChangeDirectory(const char16_t* path) {
  plain_.ChangeDirectory(path);
  return 0;
}

int ArchiveFileSystem::GetDirectory(char16_t* buffer) {
  plain_.GetDirectory(buffer);
  return 0;
}

int ArchiveFileSystem::GetDirectoryBounded(char16_t* buffer, size_t bufferBytes) {
  plain_.GetDirectoryBounded(buffer, bufferBytes);
  return 0;
}

}  // namespace archive
