/*
 * Loads and saves the play-history file as a flat run of 40-byte records, each a masked 32-byte
 * key field and a masked 64-bit count. RecordReader and RecordWriter handle the little-endian
 * fields, and ReplaceFileContents does the write. Reading merges records into an existing
 * PlayHistoryData, while writing rebuilds the whole file from it.
 */
#include "game/state/play_history_file.h"

#include <algorithm>
#include <cstring>

#include "framework/file_holder.h"
#include "game/state/record_bytes.h"
#include "game/state/record_file_writer.h"
#include "game/state/record_mask.h"
#include "kit/kit.h"

void ReadPlayHistory(PlayHistoryData& history) {
  FileHolder file(kPlayHistoryPath, "rb");
  if (!file.open) return;
  RecordReader in(file.stream);
  for (;;) {
    uint8_t key[kHistoryKeySize];
    uint64_t count;
    // A record cut short stops the loop, so trailing partial bytes are dropped.
    if (!in.Raw(key, sizeof key) || !in.U64(&count)) break;
    for (uint8_t& b : key) b ^= RecordMask::kHistoryKeyMask;
    // After unmasking, the key ends at its first zero; a key that fills all 32 bytes has none, so
    // find returns the end and the length is 32.
    const size_t length =
        std::find(std::begin(key), std::end(key), uint8_t{0}) - std::begin(key);
    history.SetByCp932Key(std::string(reinterpret_cast<const char*>(key), length),
                          static_cast<int64_t>(count ^ RecordMask::kHistoryCountMask));
  }
}

bool PlayHistoryFileExists() {
  FileHolder file(kPlayHistoryPath, "rb");
  return file.open;
}

bool WritePlayHistory(const PlayHistoryData& history) {
  RecordWriter out;
  for (const auto& [key, count] : history.ByCp932Key()) {
    uint8_t field[kHistoryKeySize] = {};
    std::memcpy(field, key.data(), std::min(key.size(), sizeof field));
    for (uint8_t b : field) out.U8(b ^ RecordMask::kHistoryKeyMask);
    out.U64(static_cast<uint64_t>(count) ^ RecordMask::kHistoryCountMask);
  }
  if (!ReplaceFileContents(kPlayHistoryPath, out.Bytes())) {
    kit::WriteLog("Caution!! %sを保存できません\n", kPlayHistoryPath);
    return false;
  }
  return true;
}

bool WritePlayHistory(const GameContext& context) {
  return context.playHistory ? WritePlayHistory(*context.playHistory) : true;
}
