// The state of the archive file system: its archive slots with their
// reference counts, the handle tables, the extension and the start and end.
#include <new>

#include "archive/archive_file_system.h"
#include "kit/utf16.h"

namespace archive {

// slots_ and handles_ are sized up front, so slot and handle indices never move. finds_ starts
// empty and grows in FindFirst.
ArchiveFileSystem::ArchiveFileSystem(const kit::FileAccessTable& plain)
    : plain_(plain), slots_(kMaxOpenArchives), handles_(kMaxOpenFiles) {}

// Plain handles are bare numbers, so dropping an entry cannot close them; they must be closed
// through the plain access. Plain searches are handled the same way. The slots are cleared last.
ArchiveFileSystem::~ArchiveFileSystem() {
  for (std::unique_ptr<ArchiveFileHandle>& handle : handles_) {
    if (handle && !handle->inArchive) plain_.Close(handle->plainHandle);
    handle.reset();  // closes its stream before the archives go
  }
  for (std::unique_ptr<ArchiveFindHandle>& find : finds_) {
    if (find && !find->inArchive) plain_.FindClose(find->plainHandle);
  }
  finds_.clear();
  slotByPath_.clear();
  slots_.clear();
}

// Initialize and Terminate only flip initialised_ and drop unreferenced archives. Open files and
// searches survive either call.
int ArchiveFileSystem::Initialize() {
  if (initialised_) return -1;
  ReleaseUnusedArchives();
  initialised_ = true;
  return 0;
}

int ArchiveFileSystem::Terminate() {
  if (!initialised_) return -1;
  ReleaseUnusedArchives();
  initialised_ = false;
  return 0;
}

// The text is kept as given, without upper-casing. An empty text, or one of 64 or more characters,
// clears extension_ so the default applies.
int ArchiveFileSystem::SetExtension(const char16_t* extension) {
  const std::u16string_view text = kit::Utf16View(extension);
  if (text.empty() || text.size() > kMaxArchiveExtensionChars) {
    extension_.clear();
  } else {
    extension_.assign(text);
  }
  return 0;
}

std::u16string ArchiveFileSystem::ExtensionInUse() const {
  return extension_.empty() ? std::u16string(kDefaultArchiveExtension) : extension_;
}

// Lookup order: the hint slot if it still holds archivePath (a released index may since hold
// another archive), then the path map, then a fresh open. Only the fresh open needs filePath. When
// every slot is taken, unreferenced archives are closed first to make room.
int ArchiveFileSystem::AcquireArchive(const std::u16string& archivePath, const std::u16string& filePath,
                                      int hint) {
  if (hint >= 0 && static_cast<size_t>(hint) < slots_.size() && slots_[hint] &&
      slots_[hint]->path == archivePath) {
    ++slots_[hint]->references;
    return hint;
  }
  if (const auto open = slotByPath_.find(archivePath); open != slotByPath_.end()) {
    ++slots_[open->second]->references;
    return open->second;
  }
  if (filePath.empty()) return -1;
  if (static_cast<size_t>(archivesInUse_) >= slots_.size()) {
    ReleaseUnusedArchives();
    if (static_cast<size_t>(archivesInUse_) >= slots_.size()) return -1;
  }
  size_t index = 0;
  while (slots_[index]) ++index;
  std::unique_ptr<ArchiveSlot> slot(new (std::nothrow) ArchiveSlot);
  if (!slot) return -1;
  // If the open fails, the new slot is freed and nothing is recorded, so the map and the count
  // stay consistent.
  if (slot->archive.OpenFile(filePath, nullptr) != 0) return -1;
  slot->references = 1;
  slot->path = archivePath;
  slotByPath_.emplace(archivePath, static_cast<int>(index));
  slots_[index] = std::move(slot);
  ++archivesInUse_;
  return static_cast<int>(index);
}

// Counting occupied slots against the count taken at the start lets the scan stop once every open
// archive has been visited, instead of walking all 4096 slots.
void ArchiveFileSystem::ReleaseUnusedArchives() {
  const int inUse = archivesInUse_;
  int seen = 0;
  for (size_t i = 0; i < slots_.size() && seen < inUse; ++i) {
    if (!slots_[i]) continue;
    ++seen;
    if (slots_[i]->references < 1) {
      slotByPath_.erase(slots_[i]->path);
      slots_[i].reset();
      --archivesInUse_;
    }
  }
}

// The count never drops below 0, and nothing is closed here. An archive at 0 references stays
// open, and stays findable by path, until ReleaseUnusedArchives.
void ArchiveFileSystem::GiveBack(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size() || !slots_[slot]) return;
  if (slots_[slot]->references > 0) --slots_[slot]->references;
}

int ArchiveFileSystem::References(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size() || !slots_[slot]) return -1;
  return slots_[slot]->references;
}

// The top four bits must equal the marker exactly. For example, 0xF0000003 maps to index 3, while
// 3 and 0xE0000003 are both rejected.
ArchiveFileHandle* ArchiveFileSystem::FileHandle(uint32_t handle) const {
  if ((handle & ~kFileHandleIndexMask) != kFileHandleMarker) return nullptr;
  const size_t index = handle & kFileHandleIndexMask;
  return index < handles_.size() ? handles_[index].get() : nullptr;
}

// Find handles are index+1, so 0 and negatives are rejected, and handle 1 is finds_[0].
ArchiveFindHandle* ArchiveFileSystem::FindHandle(int findHandle) const {
  if (findHandle <= 0 || static_cast<size_t>(findHandle) > finds_.size()) return nullptr;
  return finds_[static_cast<size_t>(findHandle) - 1].get();
}

}  // namespace archive
