/*
 * Opens one file of an archive and serves reads from it. Open finds the entry and, for version 7,
 * hashes the per-file key text into fileKey_. It then checks that the data lies inside the
 * archive, and for a packed file calls LoadPacked. LoadPacked expands the whole block once: into
 * expanded_, or, above kPakExpandInMemoryBytes, through ExpandToFile into a temporary file.
 * ReadPacked deciphers packed bytes at keyPosition plus offset, and Read copies from the temporary
 * file or expanded_, or reads and deciphers stored bytes at the position. Close resets every
 * field, and Open calls it first, so a stream can be reopened.
 */
#include "archive/pak_file_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <new>

#include "archive/pak_archive.h"
#include "archive/pak_constants.h"
#include "archive/pak_decompress.h"
#include "archive/read_at.h"
#include "archive/sha256.h"
#include "archive/temporary_file.h"

namespace archive {
namespace {

// The most a packed block can expand to: a four-byte back-reference gives
// at most kMaxMatchLength bytes.
constexpr uint64_t kMaxExpansionPerByte = kMaxMatchLength / 4 + 1;

}  // namespace

int PakFileStream::Open(PakArchive& archive, std::string_view path, int asynchronous) {
  Close();
  if (!archive.IsOpen()) return -1;
  const int version = archive.Version();
  PakDirectoryEntry folder;
  // From version 6 the lookup also fills in the folder holding the entry, which the version 7 key
  // text is built from; older versions leave it default.
  std::optional<PakFileEntry> entry =
      version >= 6 ? archive.FindFileEntry(path, &folder) : archive.FindFileEntryOld(path);
  if (!entry) return -1;

  // Only version 7 uses a per-file key; earlier versions decipher with the archive's Key12 in
  // ReadPacked and Read.
  if (version == 7) {
    std::string keyText;
    if (archive.BuildFileKeyText(folder, *entry, &keyText) < 0) return -1;
    fileKey_ = Sha256Digest(keyText.data(), keyText.size());
  }
  const uint64_t dataArea = archive.Header().dataAreaOffset;
  // Comparing against the room after the data area, rather than adding, keeps the sum from
  // wrapping; e.g. a 1000-byte file with the data area at 100 refuses offset 950, since 950 > 900.
  if (entry->dataOffset > archive.FileBytes() - dataArea) return -1;
  archive_ = &archive;
  entry_ = *entry;
  dataOffset_ = dataArea + entry->dataOffset;
  packed_ = !entry->IsStored();
  asynchronous_ = asynchronous;

  // room runs from the file's first byte to the archive's end; a packed file needs packedSize
  // bytes there, a stored one size.
  const uint64_t room = archive.FileBytes() - dataOffset_;
  const bool fits = packed_ ? entry->packedSize <= room : entry->size <= room;
  // Close on failure drops the archive pointer, so IsOpen is false after a failed Open.
  if (!fits || (packed_ && !LoadPacked())) {
    Close();
    return -1;
  }
  return 0;
}

bool PakFileStream::LoadPacked() {
  const PakArchive& archive = *archive_;
  const uint64_t packedSize = entry_.packedSize;
  const uint64_t size = entry_.size;
  // The block header holds 32-bit sizes; a size it cannot hold or cannot
  // expand to is damage, found before anything is allocated.
  if (packedSize < kPackedBlockHeaderBytes || packedSize > UINT32_MAX || size > UINT32_MAX) return false;
  // Each packed byte past the header can yield at most kMaxExpansionPerByte bytes, so a larger
  // size is refused before either buffer is allocated.
  if (size > (packedSize - kPackedBlockHeaderBytes) * kMaxExpansionPerByte) return false;

  const int version = archive.Version();
  // Up to version 4 the packed data's key position is its file offset; from version 5 it is the
  // expanded size.
  const uint64_t keyPosition = PakPackedDataKeyPosition(version, dataOffset_, size);
  if (size > kPakExpandInMemoryBytes) {
    const PakExpandResult result = ExpandToFile(keyPosition);
    if (result == PakExpandResult::kExpanded) return true;
    // The temporary file is closed before any fallback, because Read tests expandedFile_ first and
    // must then take from expanded_.
    CloseExpandedFile();
    // Where no temporary file takes it (no such folder, a full disk), the
    // file is expanded into memory as a small one is; damage stays damage.
    if (result != PakExpandResult::kWriteFailed) return false;
  }

  std::vector<uint8_t> packed;
  // A failed allocation of either buffer becomes a failed load instead of an exception out of
  // Open.
  try {
    packed.resize(packedSize);
    expanded_.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (ReadPacked(0, packed.data(), packedSize, keyPosition) != static_cast<int64_t>(packedSize)) return false;
  // The block must say its own packed size and expand to exactly the size
  // the entry gives.
  const int64_t expandedSize = PakDecompress(packed.data(), packed.size(), expanded_.data(), expanded_.size());
  // Bytes 4 to 7 of the block header hold the block's packed size.
  return expandedSize == static_cast<int64_t>(size) && LoadU32(packed.data() + 4) == packedSize;
}

PakExpandResult PakFileStream::ExpandToFile(uint64_t keyPosition) {
  const uint64_t packedSize = entry_.packedSize;
  const uint64_t size = entry_.size;
  // The same header checks as in memory, before anything is written.
  uint8_t header[kPackedBlockHeaderBytes];
  if (ReadPacked(0, header, sizeof header, keyPosition) != static_cast<int64_t>(sizeof header)) {
    return PakExpandResult::kReadFailed;
  }
  // The header's first word holds the expanded size and the second the packed size; both must
  // match the entry before a temporary file is made.
  if (LoadU32(header) != size || LoadU32(header + 4) != packedSize) return PakExpandResult::kDamaged;

  expandedFile_ = OpenTemporaryFile();
  if (expandedFile_ < 0) return PakExpandResult::kWriteFailed;
  // PakDecompressToFile pulls packed bytes through this reader, so each piece is deciphered at its
  // own key position.
  const PakBlockReader read = [this, keyPosition](uint64_t offset, void* buffer, size_t bytes) {
    return ReadPacked(offset, buffer, bytes, keyPosition);
  };
  uint64_t expandedSize = 0;
  const PakExpandResult result = PakDecompressToFile(read, packedSize, size, expandedFile_, &expandedSize);
  // Expanding without error but to a size other than the entry's counts as damage.
  if (result == PakExpandResult::kExpanded && expandedSize != size) return PakExpandResult::kDamaged;
  return result;
}

void PakFileStream::CloseExpandedFile() {
  if (expandedFile_ >= 0) close(expandedFile_);
  expandedFile_ = -1;
}

int64_t PakFileStream::ReadPacked(uint64_t offset, void* buffer, size_t bytes, uint64_t keyPosition) const {
  const PakArchive& archive = *archive_;
  const uint64_t at = dataOffset_ + offset;
  // Both keys continue at keyPosition + offset, so a piece read at any offset deciphers as if the
  // block had been read whole.
  return archive.Version() == 7
             ? PakReadXorKey32(buffer, bytes, archive.Descriptor(), at, fileKey_, keyPosition + offset)
             : PakReadXorKey12(buffer, bytes, archive.Descriptor(), at, archive.Key12(),
                               static_cast<int64_t>(keyPosition + offset));
}

int64_t PakFileStream::Read(void* buffer, uint64_t count) {
  if (!IsOpen()) return 0;
  if (endFlag_) return 0;
  // A read starting at or past the size sets the end flag; later reads return 0 until Seek clears
  // it.
  if (position_ >= entry_.size) {
    endFlag_ = true;
    return 0;
  }
  // The count is clamped to the bytes left; e.g. size 100, position 90 and count 64 read 10.
  const uint64_t n = std::min(count, entry_.size - position_);
  int64_t got = 0;
  if (expandedFile_ >= 0) {
    // A failed read counts as 0 bytes, so the position does not move.
    got = std::max<int64_t>(ReadAt(expandedFile_, position_, buffer, n), 0);
  } else if (packed_) {
    std::memcpy(buffer, expanded_.data() + position_, n);
    got = static_cast<int64_t>(n);
  } else {
    const PakArchive& archive = *archive_;
    const int version = archive.Version();
    const uint64_t at = dataOffset_ + position_;
    // Up to version 4 a stored byte deciphers from its own file offset; from version 5 the byte at
    // position o deciphers from size + o.
    const uint64_t keyPosition = PakStoredDataKeyPosition(version, at, entry_.size, position_);
    got = version == 7 ? PakReadXorKey32(buffer, n, archive.Descriptor(), at, fileKey_, keyPosition)
                       : PakReadXorKey12(buffer, n, archive.Descriptor(), at, archive.Key12(),
                                         static_cast<int64_t>(keyPosition));
    if (got < 0) got = 0;
  }
  position_ += static_cast<uint64_t>(got);
  // Only a read that starts at the end sets the flag; a read that merely reaches the end leaves it
  // clear.
  endFlag_ = false;
  return got;
}

int PakFileStream::Seek(int64_t offset, int origin) {
  if (!IsOpen()) return 0;
  // 128-bit arithmetic keeps offset plus position or size from overflowing before the clamp; e.g.
  // origin 2 with offset -10 on a 100-byte file gives 90, and offset 50 clamps to 100.
  __int128 target = offset;
  if (origin == 1) target += position_;
  if (origin == 2) target += entry_.size;
  if (target < 0) target = 0;
  if (target > entry_.size) target = entry_.size;
  position_ = static_cast<uint64_t>(target);
  endFlag_ = false;
  return 0;
}

int PakFileStream::Close() {
  archive_ = nullptr;
  entry_ = PakFileEntry();
  dataOffset_ = 0;
  packed_ = false;
  // Swapping with an empty vector releases expanded_'s memory, which clear alone would keep.
  std::vector<uint8_t>().swap(expanded_);
  CloseExpandedFile();
  // The per-file key is zeroed so no key bytes stay in a closed stream.
  fileKey_.fill(0);
  endFlag_ = false;
  position_ = 0;
  asynchronous_ = 0;
  return 0;
}

}  // namespace archive
