// Folder searches of the archive file system: in the archive that holds the
// pattern's folder, which then decides alone, else on the plain file system.
#include <new>

#include "archive/archive_file_system.h"

namespace archive {

// The lowest empty entry of finds_ is taken, or one past the end. A new entry is appended only
// after the search has started, so a failed search leaves finds_ unchanged.
int ArchiveFileSystem::FindFirst(const char16_t* pattern, kit::WideDataFileInfo* info) {
  std::unique_ptr<ArchiveFindHandle> find(new (std::nothrow) ArchiveFindHandle);
  if (!find) return -1;
  size_t index = 0;
  while (index < finds_.size() && finds_[index]) ++index;
  if (index >= kMaxFileSearches) return -1;

  int slot = -1;
  std::string rest;
  switch (ResolvePath(pattern, &slot, &rest)) {
    case Resolution::kUnfit:
      return -1;
    case Resolution::kFound:
      // On kFound the reference taken by resolution moves to this search. It is given back when
      // the archive finds nothing, and the plain access is not tried then.
      find->search = slots_[slot]->archive.FindFirst(rest, info);
      if (!find->search) {
        GiveBack(slot);
        return -1;
      }
      find->inArchive = true;
      find->slot = slot;
      break;
    case Resolution::kNotInArchive:
      find->plainHandle = plain_.FindFirst(pattern, info);
      if (find->plainHandle < 0) return -1;
      break;
  }
  if (index == finds_.size()) finds_.emplace_back();
  finds_[index] = std::move(find);
  return static_cast<int>(index + 1);
}

int ArchiveFileSystem::FindNext(int findHandle, kit::WideDataFileInfo* info) {
  ArchiveFindHandle* find = FindHandle(findHandle);
  if (!find) return -1;
  if (!find->inArchive) return plain_.FindNext(find->plainHandle, info);
  // The archive search's position is advanced here, only after a successful step.
  if (slots_[find->slot]->archive.FindNext(*find->search, info) != 0) return -1;
  ++find->search->nextIndex;
  return 0;
}

// Only the archive reference is given back; the archive stays open until unused archives are
// released. Emptying the entry lets FindFirst reuse the number.
int ArchiveFileSystem::FindClose(int findHandle) {
  ArchiveFindHandle* find = FindHandle(findHandle);
  if (!find) return -1;
  if (find->inArchive) {
    GiveBack(find->slot);
  } else {
    plain_.FindClose(find->plainHandle);
  }
  finds_[static_cast<size_t>(findHandle) - 1].reset();
  return 0;
}

}  // namespace archive
