// The per-file key text of version 7.
#include "archive/pak_archive.h"

namespace archive {

int64_t PakArchive::BuildFileKeyText(const PakDirectoryEntry& folder, const PakFileEntry& file,
                                     std::string* out) const {
  out->assign(keyText_);
  NameView name;
  if (!ReadName(file.nameOffset, &name)) return -1;
  out->append(UpperName(name));

  // Climb to the root. A chain longer than the folder table can hold
  // entries is a cycle.
  const uint64_t maxSteps = FolderTable().size() / PakDirectoryEntryStride(Version());
  PakDirectoryEntry dir = folder;
  for (uint64_t steps = 0; !dir.IsRoot(); ++steps) {
    PakFileEntry own;
    if (steps >= maxSteps || !ReadPakFileEntry(FileTable(), Version(), dir.ownEntry, &own) ||
        !ReadName(own.nameOffset, &name) || !ReadFolder(dir.parent, &dir)) {
      return -1;
    }
    if (out->size() < kPakFileKeyTextBytes) out->append(UpperName(name));
  }
  if (out->size() > kPakFileKeyTextBytes) out->resize(kPakFileKeyTextBytes);
  return static_cast<int64_t>(out->size());
}

}  // namespace archive
