/*
 * Opens a PAK archive and finds the key that turns its first bytes into the magic. It then
 * deciphers the header and the whole table block into memory, so that every later lookup reads
 * only that copy. Paths are resolved by walking directory entries in the folder table and their
 * file entries in the file table. Names are matched by unit count, checksum and upper-cased bytes.
 * The current folder is the one piece of state that lookups share: ChangeDirectory and
 * EnterSubdirectory move it, while LookUpFile puts it back. Nothing works until OpenFile succeeds,
 * and Close returns the object to that unopened state.
 */
#include "archive/pak_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>

#include "kit/code_page.h"
#include "kit/utf16.h"

namespace archive {

PakArchive::~PakArchive() { Close(); }

// Resets every member to its unopened value; the destructor and a failed OpenFile both rely on
// this. Swapping with an empty vector also gives back the table block's memory.
int PakArchive::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  fileBytes_ = 0;
  header_ = PakHeader();
  codePage_ = 0;
  std::vector<uint8_t>().swap(table_);
  root_ = PakDirectoryEntry();
  current_ = PakDirectoryEntry();
  path_.clear();
  key12_.fill(0);
  key32_.fill(0);
  keyText_.clear();
  return 0;
}

int PakArchive::OpenFile(std::u16string_view path, const char* keyText) {
  // A second open is refused; Close must come first.
  if (IsOpen()) return -1;
  const std::string nativePath = kit::Utf16ToUtf8(path);
  // Non-blocking, so that a named pipe cannot hold the open; only regular
  // files are archives.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  descriptor_ = fd;
  // Every header offset is later checked against this size before anything is allocated or read.
  fileBytes_ = static_cast<uint64_t>(st.st_size);
  path_.assign(path);

  const std::string_view text = keyText == nullptr ? std::string_view() : std::string_view(keyText);
  key12_ = PakMakeKey12(text);
  key32_ = PakMakeKey32(text);
  // The keys are made from the whole text, but only its first kMaxKeyTextBytes (63) bytes are
  // kept.
  keyText_.assign(text.substr(0, kMaxKeyTextBytes));

  // Close releases the descriptor and clears the keys, so a failed open leaves the object closed.
  if (OpenDeciphered() != 0) {
    Close();
    return -1;
  }
  return 0;
}

int PakArchive::OpenDeciphered() {
  // The key probe: K32, then K12, then the fallback key must turn the first
  // bytes into the magic. Which one did is not kept: from here on the
  // version alone decides.
  uint8_t head[kPakLargestHeaderBytes] = {};
  if (PakReadXorKey32(head, 4, descriptor_, 0, key32_, 0) != 4) return -1;
  if (LoadU16(head) != kPakMagic) {
    if (PakReadXorKey12(head, 4, descriptor_, 0, key12_, 0) != 4) return -1;
    if (LoadU16(head) != kPakMagic) {
      // The fallback key replaces key12_, so every later K12 read uses it.
      key12_ = PakFallbackKey12();
      if (PakReadXorKey12(head, 4, descriptor_, 0, key12_, 0) != 4) return -1;
      if (LoadU16(head) != kPakMagic) return -1;
    }
  }
  const int version = LoadU16(head + 2);
  if (version > kPakNewestVersion) return -1;

  // The header after its magic and version is read with K32 for version 7 and with K12 otherwise,
  // continuing the key stream at position 4.
  const size_t rest = PakHeaderBytes(version) - 4;
  const int64_t got = version == 7 ? PakReadXorKey32(head + 4, rest, descriptor_, 4, key32_, 4)
                                   : PakReadXorKey12(head + 4, rest, descriptor_, 4, key12_, 4);
  if (got != static_cast<int64_t>(rest)) return -1;
  header_ = ParsePakHeader(head);
  codePage_ = kit::NormalizeCodePage(header_.codePage);

  // Every offset and size of the header must lie inside the file or the
  // table block before anything is allocated or read.
  const uint64_t blockBytes = header_.tableBlockSize;
  // Subtraction keeps the test from overflowing. With a 120-byte file, offset 100 and size 50, 50
  // > 20 is refused.
  if (header_.tableBlockOffset > fileBytes_ || blockBytes > fileBytes_ - header_.tableBlockOffset) return -1;
  if (header_.dataAreaOffset > fileBytes_) return -1;
  // The table offsets are relative to the block; an offset equal to the block size is accepted and
  // gives an empty table.
  if (header_.fileTableOffset > blockBytes || header_.folderTableOffset > blockBytes) return -1;

  try {
    // A huge claimed size fails here with -1 instead of throwing.
    table_.assign(blockBytes, 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int64_t read =
      version == 7
          ? PakReadXorKey32(table_.data(), blockBytes, descriptor_, header_.tableBlockOffset, key32_, 0)
          : PakReadXorKey12(table_.data(), blockBytes, descriptor_, header_.tableBlockOffset, key12_,
                            static_cast<int64_t>(PakTableBlockKeyPosition(version, header_.tableBlockOffset)));
  if (read != static_cast<int64_t>(blockBytes)) return -1;

  // The root's directory entry is at offset 0 of the folder table, and the current folder starts
  // there.
  if (!ReadFolder(0, &root_)) return -1;
  current_ = root_;
  return 0;
}

std::span<const uint8_t> PakArchive::FileTable() const {
  // subspan cannot throw here, because OpenDeciphered checked that the offset is at most the block
  // size.
  return std::span<const uint8_t>(table_).subspan(header_.fileTableOffset);
}

std::span<const uint8_t> PakArchive::FolderTable() const {
  return std::span<const uint8_t>(table_).subspan(header_.folderTableOffset);
}

bool PakArchive::ReadName(uint64_t nameOffset, NameView* out) const {
  // A name record holds a u16 unit count and a u16 checksum, then units * 4 upper-case bytes, then
  // the stored-case name ending in a zero character.
  if (nameOffset > table_.size() || table_.size() - nameOffset < 4) return false;
  const uint8_t* p = table_.data() + nameOffset;
  out->units = LoadU16(p);
  out->checksum = LoadU16(p + 2);
  const uint64_t upperBytes = uint64_t{out->units} * 4;
  const uint64_t left = table_.size() - nameOffset - 4;
  if (upperBytes > left) return false;
  const char* base = reinterpret_cast<const char*>(p + 4);
  out->upper = std::string_view(base, upperBytes);
  // The stored-case name must end with its zero character inside the block.
  const std::string_view stored(base + upperBytes, left - upperBytes);
  const size_t storedBytes = kit::CodePageTextBytes(codePage_, stored);
  if (storedBytes == stored.size()) return false;
  out->stored = stored.substr(0, storedBytes);
  return true;
}

std::string_view PakArchive::UpperName(const NameView& name) const {
  // Cuts the zero-padded upper name to the text length that the code page measures.
  return name.upper.substr(0, kit::CodePageTextBytes(codePage_, name.upper));
}

bool PakArchive::ReadFolder(uint64_t offset, PakDirectoryEntry* out) const {
  if (!ReadPakDirectoryEntry(FolderTable(), Version(), offset, out)) return false;
  // All of the folder's entries must lie inside the file table.
  const uint64_t tableBytes = FileTable().size();
  if (out->firstEntry > tableBytes) return false;
  // Dividing keeps the test from overflowing. For example, with 100 bytes left and a stride of 40,
  // at most 2 entries fit.
  return out->count <= (tableBytes - out->firstEntry) / PakFileEntryStride(Version());
}

bool PakArchive::ReadEntryOfFolder(const PakDirectoryEntry& folder, uint64_t index, PakFileEntry* out) const {
  if (index >= folder.count) return false;
  return ReadPakFileEntry(FileTable(), Version(), folder.firstEntry + index * PakFileEntryStride(Version()),
                          out);
}

// The scan steps by whole code-page characters, so a multi-byte character is never split at a
// separator value.
int64_t PakArchive::MakeSearchName(PakSearchName* out, std::string_view text) const {
  size_t length = 0;
  while (length < text.size()) {
    const kit::CodePageChar c = kit::CodePageCharAt(codePage_, text.substr(length));
    if (IsSeparator(c.value)) break;
    length += c.bytes;
  }
  *out = PakSearchName();
  // units = (length + 4) / 4 always leaves at least one zero byte of padding. For example, length
  // 5 gives 8 bytes and length 4 also gives 8. The limit of 1023 gives 256 units, which is exactly
  // the 1024-byte capacity.
  if (length >= PakSearchName::kCapacity) return -1;
  std::memcpy(out->name.data(), text.data(), length);
  kit::CodePageUpperCase(codePage_, reinterpret_cast<char*>(out->name.data()), length);
  uint16_t sum = 0;
  // The checksum is the byte sum of the upper-cased name, modulo 65536.
  for (size_t i = 0; i < length; ++i) sum = static_cast<uint16_t>(sum + out->name[i]);
  out->checksum = sum;
  out->units = static_cast<uint16_t>((length + 4) / 4);
  out->length = length;
  return static_cast<int64_t>(length);
}

bool PakArchive::FindInFolder(const PakDirectoryEntry& folder, const PakSearchName& name, bool wantFolder,
                              PakFileEntry* out) const {
  for (uint64_t i = 0; i < folder.count; ++i) {
    PakFileEntry entry;
    if (!ReadEntryOfFolder(folder, i, &entry)) return false;
    // A file and a folder with the same name are kept apart by wantFolder.
    if (entry.IsFolder() != wantFolder) continue;
    NameView n;
    if (!ReadName(entry.nameOffset, &n)) return false;
    if (n.units != name.units || n.checksum != name.checksum) continue;
    // The padding is compared too, which is why the search name was zeroed first; ReadName
    // guarantees that upper holds units * 4 bytes.
    if (std::memcmp(n.upper.data(), name.name.data(), size_t{name.units} * 4) != 0) continue;
    *out = entry;
    return true;
  }
  return false;
}

int PakArchive::EnterSubdirectory(const PakSearchName& name) {
  if (!IsOpen()) return -1;
  PakFileEntry entry;
  PakDirectoryEntry folder;
  // A folder entry's dataOffset is the offset of its directory entry in the folder table.
  if (!FindInFolder(current_, name, true, &entry) || !ReadFolder(entry.dataOffset, &folder)) return -1;
  current_ = folder;
  return 0;
}

int PakArchive::ChangeDirectory(std::string_view path, bool restore, PakSearchName* lastName) {
  if (!IsOpen()) return -1;
  const kit::CodePageChar first = kit::CodePageCharAt(codePage_, path);
  // The special cases apply only when the whole path is one character.
  const bool single = first.bytes == path.size() && !path.empty();
  if (single && first.value == '.') return 0;
  if (single && IsSeparator(first.value)) {
    current_ = root_;
    return 0;
  }
  if (path == kit::AsciiInCodePage(codePage_, "..")) {
    PakDirectoryEntry parent;
    if (current_.IsRoot() || !ReadFolder(current_.parent, &parent)) return -1;
    current_ = parent;
    return 0;
  }

  const PakDirectoryEntry start = current_;
  size_t pos = 0;
  if (!path.empty() && IsSeparator(first.value)) {
    current_ = root_;
    pos = first.bytes;
  }
  PakSearchName name;
  while (true) {
    const int64_t length = MakeSearchName(&name, path.substr(pos));
    // It is set even when entering fails, so the caller sees which component stopped the walk.
    if (lastName != nullptr) *lastName = name;
    if (length < 0 || EnterSubdirectory(name) != 0) {
      if (restore) current_ = start;
      return -1;
    }
    pos += static_cast<size_t>(length);
    // A trailing separator is accepted. For "a/b", pos goes from 1 to 2 past "/" and then to 3 at
    // the end.
    if (pos == path.size()) return 0;
    pos += kit::CodePageCharBytes(codePage_, path.substr(pos));  // the separator
    if (pos == path.size()) return 0;
  }
}

std::optional<PakFileEntry> PakArchive::LookUpFile(std::string_view path, PakDirectoryEntry* folder) {
  if (!IsOpen()) return std::nullopt;
  // The last separator divides the folders from the file's name.
  size_t nameStart = 0;
  for (size_t i = 0; i < path.size();) {
    const kit::CodePageChar c = kit::CodePageCharAt(codePage_, path.substr(i));
    i += c.bytes;
    if (IsSeparator(c.value)) nameStart = i;
  }
  const PakDirectoryEntry saved = current_;
  std::optional<PakFileEntry> result;
  PakSearchName name;
  const bool inFolder =
      nameStart == 0 || ChangeDirectory(path.substr(0, nameStart), true) == 0;
  if (inFolder && MakeSearchName(&name, path.substr(nameStart)) >= 0) {
    PakFileEntry entry;
    if (FindInFolder(current_, name, false, &entry)) {
      result = entry;
      if (folder != nullptr) *folder = current_;
    }
  }
  // The saved folder is restored whether or not the file was found.
  current_ = saved;
  return result;
}

std::optional<PakFileEntry> PakArchive::FindFileEntry(std::string_view path, PakDirectoryEntry* folder) {
  return LookUpFile(path, folder);
}

// Shares FindFileEntry's lookup but does not report the folder.
std::optional<PakFileEntry> PakArchive::FindFileEntryOld(std::string_view path) {
  return LookUpFile(path, nullptr);
}

}  // namespace archive
