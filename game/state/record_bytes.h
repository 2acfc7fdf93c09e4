// Little-endian field reading and writing for the record files, and the
// 28-byte record block (a ScoreData) that score and replay files share.
// Every field is written one by one; no struct is ever written whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/state/score_data.h"

// The little-endian 32-bit value at `bytes`.
inline uint32_t LoadU32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

class RecordWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U32(uint32_t v);
  void U64(uint64_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields from a stream. Each read reports whether the whole field was
// there; a failed typed read leaves its output unchanged (Raw may have
// filled part of its buffer).
class RecordReader {
 public:
  explicit RecordReader(std::FILE* stream) : stream_(stream) {}
  bool Raw(void* out, size_t n);
  bool U8(uint8_t* v) { return Raw(v, 1); }
  bool U32(uint32_t* v);
  bool U64(uint64_t* v);
  bool I32(int32_t* v);

 private:
  std::FILE* stream_;
};

constexpr size_t kRecordBlockSize = 28;

// frozen 1, three reserved zeros, score ^ mask, the 9 name bytes each ^ the
// mask's low byte, three reserved zeros, mode ^ mask, level ^ mask.
void WriteRecordBlock(RecordWriter& out, const ScoreData& record, uint32_t mask);
// Reads one block; false (and `record` untouched) unless all 28 bytes were
// there. The name always ends in a zero at its last byte, whatever the file
// holds; `frozen` is left as it was.
bool ReadRecordBlock(RecordReader& in, uint32_t mask, ScoreData* record);
