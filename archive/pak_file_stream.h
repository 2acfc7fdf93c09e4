// Reading one file of an open PakArchive. A packed file is read, deciphered
// and expanded once at Open: into memory up to kPakExpandInMemoryBytes, and
// a larger one (long WAVE music, say) piece by piece into an anonymous
// temporary file that the stream then reads, so that it holds memory only
// while it expands (PakExpandPieces says how much), whatever its size; the
// file goes with the stream. Where no temporary file can be made or written
// in full, the large file too is expanded into memory. A stored file is read on demand from the
// archive's descriptor and deciphered by key position. Each stream keeps its
// own position, so any number may read one archive at once. The archive
// must stay open while its streams are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/pak_decompress.h"
#include "archive/pak_format.h"
#include "archive/pak_keys.h"

namespace archive {

class PakArchive;

// The largest expanded size of a packed file expanded into memory.
constexpr uint64_t kPakExpandInMemoryBytes = uint64_t{4} << 20;

class PakFileStream {
 public:
  PakFileStream() = default;
  ~PakFileStream() { Close(); }
  PakFileStream(const PakFileStream&) = delete;
  PakFileStream& operator=(const PakFileStream&) = delete;

  // Opens the file at `path` (in the archive's code page). 0, or -1 when the
  // path names no file, when the file's data does not lie inside the
  // archive, when a packed block is damaged, when memory runs out, or when
  // the temporary file of a large packed file cannot be made or written
  // (an unwritable temporary folder, a full disk). The asynchronous flag is
  // kept but every read completes at once.
  int Open(PakArchive& archive, std::string_view path, int asynchronous = 0);
  // Reads up to `count` bytes at the position; returns the bytes read and
  // advances by them, 0 at the end (a read that starts at the end sets the
  // end flag).
  int64_t Read(void* buffer, uint64_t count);
  // origin 1: from the position, 2: from the end, else from the start; the
  // position is clamped to 0..size and the end flag cleared. 0.
  int Seek(int64_t offset, int origin);
  uint64_t Tell() const { return position_; }
  // -1 when the end flag is set, else 0.
  int Eof() const { return endFlag_ ? -1 : 0; }
  // 1: no read is ever left pending.
  int IdleCheck() const { return 1; }
  int Close();

  bool IsOpen() const { return archive_ != nullptr; }
  uint64_t Size() const { return entry_.size; }
  bool IsPacked() const { return packed_; }
  // Whether the packed file was expanded into a temporary file.
  bool IsExpandedToFile() const { return expandedFile_ >= 0; }

 private:
  bool LoadPacked();
  PakExpandResult ExpandToFile(uint64_t keyPosition);
  void CloseExpandedFile();
  // Reads `bytes` bytes of the packed block from `offset`, deciphered.
  int64_t ReadPacked(uint64_t offset, void* buffer, size_t bytes, uint64_t keyPosition) const;

  PakArchive* archive_ = nullptr;
  PakFileEntry entry_;
  uint64_t dataOffset_ = 0;  // of the file's bytes in the archive file
  bool packed_ = false;
  std::vector<uint8_t> expanded_;
  int expandedFile_ = -1;  // the temporary file of a large packed file
  PakKey32 fileKey_{};
  bool endFlag_ = false;
  uint64_t position_ = 0;
  int asynchronous_ = 0;
};

}  // namespace archive
