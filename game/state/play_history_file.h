// The play-history file "save/history.dat": one 40-byte record per entry of
// the play history, in key order: the key's Shift-JIS bytes in a 32-byte
// field ended by a zero (no zero when the key fills all 32 bytes), every
// byte ^ HistoryKeyMask; then the count (i64) ^ HistoryCountMask.
#pragma once

#include <cstddef>

#include "game/state/game_context.h"
#include "game/state/play_history_data.h"

inline constexpr const char* kPlayHistoryPath = "save/history.dat";
constexpr size_t kHistoryKeySize = 32;
constexpr size_t kHistoryRecordSize = 40;

// Reads every whole record of the file into `history` (a repeated key keeps
// the last count); a missing file leaves it as it is, and a record cut short
// at the end is ignored.
void ReadPlayHistory(PlayHistoryData& history);
// Whether the file can be opened for reading.
bool PlayHistoryFileExists();
// Replaces the file with the history's records. A key longer than 32 bytes
// keeps its first 32. A missing "save" folder is made, as for the score and
// replay files. On failure the old file stays as it was and a "Caution!! "
// line is logged. True on success.
bool WritePlayHistory(const PlayHistoryData& history);
// The context's play history (nothing to write when there is none: true).
bool WritePlayHistory(const GameContext& context);
