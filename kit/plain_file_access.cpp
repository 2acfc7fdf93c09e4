// The kit's own read-only access to plain files (PlainFileAccessTable()).
//
// File handles are a slot index OR 0xF0000000; every operation checks the
// marker and that the slot is open, so 0, -1, a handle of another layer and
// a closed handle are refused with -1 and touch nothing. Opens take the
// lowest free slot. Only regular files open (not a folder, device or pipe).
// The read-cache and asynchronous flags change nothing here: every read is
// synchronous, so IdleCheck always reports 1.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

#include "kit/file_access.h"
#include "kit/plain_folder_search.h"
#include "kit/plain_path.h"
#include "kit/utf16.h"

namespace kit {

namespace {

constexpr uint32_t kHandleMarker = 0xF0000000u;
constexpr uint32_t kIndexMask = 0x0FFFFFFFu;
constexpr size_t kMaxOpenFiles = 0x8000;
// The directory getters report at most this many characters.
constexpr size_t kMaxDirectoryChars = 1024;

struct FileSlots {
  std::mutex lock;
  std::vector<FILE*> files;  // nullptr = free
};

FileSlots& Slots() {
  static FileSlots slots;
  return slots;
}

// The open stream behind a handle, or nullptr. Call with the lock held.
FILE* Stream(FileSlots& slots, uint32_t handle) {
  if ((handle & ~kIndexMask) != kHandleMarker) return nullptr;
  const size_t index = handle & kIndexMask;
  return index < slots.files.size() ? slots.files[index] : nullptr;
}

int64_t FileSize(FILE* stream) {
  struct stat st;
  return fstat(fileno(stream), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

uint32_t PlainOpen(const char16_t* path, int /*readCache*/, int /*unused*/, int /*asynchronous*/) {
  const std::string native = NativePath(Utf16View(path));
  if (native.empty()) return 0;
  // Opened without blocking, so that a named pipe among the data files
  // cannot stall the game; only a regular file goes on to be read.
  const int fd = open(ResolvePathIgnoringCase(native).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return 0;
  }
  FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    close(fd);
    return 0;
  }
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  size_t index = 0;
  while (index < slots.files.size() && slots.files[index]) ++index;
  if (index == slots.files.size()) {
    if (index >= kMaxOpenFiles) {
      std::fclose(stream);
      return 0;
    }
    slots.files.push_back(nullptr);
  }
  slots.files[index] = stream;
  return static_cast<uint32_t>(index) | kHandleMarker;
}

int PlainClose(uint32_t handle) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  FILE* stream = Stream(slots, handle);
  if (!stream) return -1;
  std::fclose(stream);
  slots.files[handle & kIndexMask] = nullptr;
  return 0;
}

int64_t PlainTell(uint32_t handle) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  FILE* stream = Stream(slots, handle);
  return stream ? static_cast<int64_t>(ftello(stream)) : -1;
}

int PlainSeek(uint32_t handle, int64_t offset, int origin) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  FILE* stream = Stream(slots, handle);
  if (!stream || origin < 0 || origin > 2) return -1;
  const int64_t size = FileSize(stream);
  const int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(ftello(stream)) : size;
  // Clamp to the file: 0 .. size (the offset may be anything an outside
  // caller computed, so avoid overflowing the sum).
  int64_t target;
  if (offset < 0) {
    target = offset < -base ? 0 : base + offset;
  } else {
    target = offset > size - base ? size : base + offset;
  }
  if (target < 0) target = 0;
  if (target > size) target = size;
  return fseeko(stream, static_cast<off_t>(target), SEEK_SET) == 0 ? 0 : -1;
}

int64_t PlainRead(void* buffer, uint64_t elementSize, uint64_t count, uint32_t handle) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  FILE* stream = Stream(slots, handle);
  if (!stream) return -1;
  if (elementSize == 0 || count == 0) return 0;
  if (!buffer) return -1;
  const uint64_t maxCount = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / elementSize;
  if (count > maxCount) count = maxCount;
  return static_cast<int64_t>(std::fread(buffer, elementSize, count, stream));
}

int PlainEof(uint32_t handle) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  FILE* stream = Stream(slots, handle);
  if (!stream) return -1;
  return std::feof(stream) ? -1 : 0;
}

int PlainIdleCheck(uint32_t handle) {
  FileSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  return Stream(slots, handle) ? 1 : -1;
}

int PlainChangeDirectory(const char16_t* path) {
  const std::string native = NativePath(Utf16View(path));
  if (!native.empty() && chdir(ResolvePathIgnoringCase(native).c_str()) != 0) {
    // Reported as success like every directory operation: the caller has no
    // use for the failure, and the working directory stays as it was.
  }
  return 0;
}

// The current directory as wide text, or "" when it cannot be read or is
// longer than the getters report (a cut path would name another folder).
std::u16string CurrentDirectory() {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return {};
  std::u16string wide = Utf8ToUtf16(cwd);
  std::free(cwd);
  if (wide.size() > kMaxDirectoryChars) return {};
  return wide;
}

int PlainGetDirectory(char16_t* buffer) {
  CopyUtf16Bounded(buffer, kMaxDirectoryChars + 1, CurrentDirectory());
  return 0;
}

int PlainGetDirectoryBounded(char16_t* buffer, size_t bufferBytes) {
  const size_t capacity = bufferBytes / sizeof(char16_t);
  if (!buffer || capacity == 0) return 0;
  const std::u16string directory = CurrentDirectory();
  CopyUtf16Bounded(buffer, capacity, directory.size() < capacity ? std::u16string_view(directory)
                                                                 : std::u16string_view());
  return 0;
}

}  // namespace

const FileAccessTable& PlainFileAccessTable() {
  static const FileAccessTable table = {
      PlainOpen,           PlainClose,       PlainTell,          PlainSeek,
      PlainRead,           PlainEof,         PlainIdleCheck,     PlainChangeDirectory,
      PlainGetDirectory,   PlainGetDirectoryBounded,             PlainFindFirst,
      PlainFindNext,       PlainFindClose,
  };
  return table;
}

}  // namespace kit
