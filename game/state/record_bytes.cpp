/*
 * Encodes and decodes the record files' little-endian fields byte by byte, and builds the shared
 * 28-byte ScoreData block on top of them. The writer only appends to its byte vector. The reader
 * pulls from a stdio stream and reports short reads. The block reader relies on that to fill a
 * record only when all 28 bytes arrived.
 */
#include "game/state/record_bytes.h"

void RecordWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void RecordWriter::U64(uint64_t v) {
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool RecordReader::Raw(void* out, size_t n) {
  return stream_ && std::fread(out, 1, n, stream_) == n;
}

bool RecordReader::U32(uint32_t* v) {
  uint8_t b[4];
  if (!Raw(b, sizeof b)) return false;
  *v = LoadU32(b);
  return true;
}

bool RecordReader::U64(uint64_t* v) {
  uint8_t b[8];
  if (!Raw(b, sizeof b)) return false;
  uint64_t value = 0;
  // Bytes are folded from the highest index down, so b[0] lands in the lowest eight bits: bytes 01
  // 00 00 00 00 00 00 00 give 1.
  for (int i = 7; i >= 0; --i) value = value << 8 | b[i];
  *v = value;
  return true;
}

bool RecordReader::I32(int32_t* v) {
  uint32_t u;
  if (!U32(&u)) return false;
  *v = static_cast<int32_t>(u);
  return true;
}

void WriteRecordBlock(RecordWriter& out, const ScoreData& record, uint32_t mask) {
  const uint8_t nameMask = static_cast<uint8_t>(mask & 0xFF);
  out.U8(1);
  out.Zeros(3);
  out.U32(static_cast<uint32_t>(record.score) ^ mask);
  for (char c : record.name) out.U8(static_cast<uint8_t>(c) ^ nameMask);
  out.Zeros(3);
  out.U32(static_cast<uint32_t>(record.mode) ^ mask);
  out.U32(static_cast<uint32_t>(record.level) ^ mask);
}

bool ReadRecordBlock(RecordReader& in, uint32_t mask, ScoreData* record) {
  uint8_t block[kRecordBlockSize];
  if (!in.Raw(block, sizeof block)) return false;
  // Offsets follow the writer: 0 holds the frozen byte and padding (skipped), 4 the score, 8..16
  // the name, 17..19 padding, 20 the mode and 24 the level.
  auto field = [&block, mask](size_t offset) {
    return static_cast<int32_t>(LoadU32(block + offset) ^ mask);
  };
  const uint8_t nameMask = static_cast<uint8_t>(mask & 0xFF);
  record->score = field(4);
  for (size_t i = 0; i < sizeof record->name; ++i) {
    record->name[i] = static_cast<char>(block[8 + i] ^ nameMask);
  }
  record->name[sizeof record->name - 1] = '\0';
  record->mode = field(20);
  record->level = field(24);
  return true;
}
