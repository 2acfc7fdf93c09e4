// One open PAK archive: its header and table block deciphered and kept in
// memory, its file kept open for the streams that read it. Paths and names
// handed to it are in the archive's code page; "\", "/", ":", ".", "*" and
// "?" are recognised as decoded characters of that code page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/pak_format.h"
#include "archive/pak_keys.h"
#include "kit/file_access.h"

namespace archive {

// One path component prepared for lookup, exactly as the name table keeps
// names: upper-cased, zero-padded to units * 4 bytes, with its checksum.
struct PakSearchName {
  static constexpr size_t kCapacity = 1024;
  std::array<uint8_t, kCapacity> name{};
  uint16_t checksum = 0;
  uint16_t units = 0;
  size_t length = 0;  // bytes of the component
};

// One search inside an archive.
struct PakFindState {
  std::string pattern;       // upper-cased, in the archive's code page
  PakDirectoryEntry folder;  // the folder searched
  uint64_t nextIndex = 0;
};

// The text that per-file keys of version 7 are made from is cut to this.
constexpr size_t kPakFileKeyTextBytes = 2047;

class PakArchive {
 public:
  PakArchive() = default;
  ~PakArchive();
  PakArchive(const PakArchive&) = delete;
  PakArchive& operator=(const PakArchive&) = delete;

  // Opens the archive file, probes its key, reads and deciphers its header
  // and table block. 0, or -1 when already open, when the file does not
  // open, when no key gives the magic, for a version above 7, and when any
  // offset or size of the header does not fit the file.
  int OpenFile(std::u16string_view path, const char* keyText);
  // Closes the file and forgets everything; 0.
  int Close();
  bool IsOpen() const { return descriptor_ >= 0; }

  // Makes the folder at `path` current: 0, or -1 (with `restore` the folder
  // current before comes back; without it the last folder entered stays).
  // `lastName` receives the component prepared last.
  int ChangeDirectory(std::string_view path, bool restore, PakSearchName* lastName = nullptr);
  // Enters the named subfolder of the current folder; -1 when there is none.
  int EnterSubdirectory(const PakSearchName& name);
  // Prepares the component at the start of `text` (up to its end or a
  // separator). Returns the component's length in bytes, or -1 when it does
  // not fit a search name.
  int64_t MakeSearchName(PakSearchName* out, std::string_view text) const;

  // The entry of the file at `path`, or none. FindFileEntry (versions 6 and
  // 7) also gives the directory entry of the file's folder. The current
  // folder is the same afterwards.
  std::optional<PakFileEntry> FindFileEntry(std::string_view path, PakDirectoryEntry* folder);
  std::optional<PakFileEntry> FindFileEntryOld(std::string_view path);

  // A search for names matching the pattern's last component in the folder
  // its other components name. FindFirst reports the first match and leaves
  // the next index past it; FindNext reports the next match from the next
  // index on and leaves the index at it (the caller adds one). -1 / none
  // when nothing (more) is found or an entry is damaged.
  std::unique_ptr<PakFindState> FindFirst(std::string_view pattern, kit::WideDataFileInfo* info);
  int FindNext(PakFindState& state, kit::WideDataFileInfo* info);
  // 0 when the name matches the pattern ("?" one character, "*" any run
  // up to the first occurrence of the character after it), else -1.
  int MatchWildcard(std::string_view name, std::string_view pattern) const;
  // Divides a path at its last "\", "/" or ":".
  void SplitPath(std::string_view path, std::string* name, std::string* folder) const;

  // The per-file key text of version 7: the key text, the file's upper-cased
  // name, then its folders' names from the innermost outward (the root
  // excluded), cut to kPakFileKeyTextBytes. Its length, or -1 when the
  // parent links are damaged (out of range or a cycle).
  int64_t BuildFileKeyText(const PakDirectoryEntry& folder, const PakFileEntry& file,
                           std::string* out) const;

  // What the streams read.
  int Version() const { return header_.version; }
  int CodePage() const { return codePage_; }
  bool Uses32BitTables() const { return PakUses32BitTables(header_.version); }
  const PakHeader& Header() const { return header_; }
  int Descriptor() const { return descriptor_; }
  uint64_t FileBytes() const { return fileBytes_; }
  const PakKey12& Key12() const { return key12_; }
  const PakKey32& Key32() const { return key32_; }
  std::string_view KeyText() const { return keyText_; }
  const std::u16string& Path() const { return path_; }
  const PakDirectoryEntry& CurrentFolder() const { return current_; }

 private:
  struct NameView {
    uint16_t units = 0;
    uint16_t checksum = 0;
    std::string_view upper;   // units * 4 bytes, zero-padded
    std::string_view stored;  // the stored-case name, without its zero character
  };

  std::span<const uint8_t> FileTable() const;
  std::span<const uint8_t> FolderTable() const;
  bool ReadName(uint64_t nameOffset, NameView* out) const;
  std::string_view UpperName(const NameView& name) const;
  bool ReadFolder(uint64_t offset, PakDirectoryEntry* out) const;
  bool ReadEntryOfFolder(const PakDirectoryEntry& folder, uint64_t index, PakFileEntry* out) const;
  bool FindInFolder(const PakDirectoryEntry& folder, const PakSearchName& name, bool wantFolder,
                    PakFileEntry* out) const;
  std::optional<PakFileEntry> LookUpFile(std::string_view path, PakDirectoryEntry* folder);
  bool IsSeparator(uint32_t value) const { return value == '\\' || value == '/'; }
  bool ReportMatch(const PakFindState& state, uint64_t index, kit::WideDataFileInfo* info) const;
  // Whether a folder entry of `folder` leads to a child of it that the name
  // it is listed under reaches: the lookup of its stored name finds this
  // very entry, and the folder it leads to names the entry and `folder` back.
  bool IsOwnSubfolder(const PakDirectoryEntry& folder, const PakFileEntry& entry) const;
  int OpenDeciphered();

  int descriptor_ = -1;
  uint64_t fileBytes_ = 0;
  PakHeader header_;
  int codePage_ = 0;
  std::vector<uint8_t> table_;
  PakDirectoryEntry root_;
  PakDirectoryEntry current_;
  std::u16string path_;
  PakKey12 key12_{};
  PakKey32 key32_{};
  std::string keyText_;
};

}  // namespace archive
