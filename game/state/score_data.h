// One record of a run, the game modes and levels, and the frame-counter start
// of the modes whose counter begins at 51200.
#pragma once

#include <climits>
#include <cstdint>

// The five modes of play, by the number stored in records and files.
enum GameMode : int32_t {
  Original = 0,
  DeathLabel = 1,
  Formula = 2,
  Fate = 3,
  AirFlow = 4,
};

constexpr int32_t kGameModeCount = 5;
constexpr int32_t kLevelCount = 3;
// DeathLabel and Fate runs start their frame counter here; records kept for
// display (score files, replay lists, the best-score comparison) hold the
// count less this offset, replay files hold it with the offset.
constexpr int32_t kCounterOffset = 51200;

constexpr bool IsGameMode(int32_t mode) { return mode >= 0 && mode < kGameModeCount; }
constexpr bool IsLevel(int32_t level) { return level >= 0 && level < kLevelCount; }
// Where a run of this mode starts its frame counter.
constexpr int32_t CounterStart(int32_t mode) {
  return (mode == DeathLabel || mode == Fate) ? kCounterOffset : 0;
}
// A counted score as records for display hold it: less the counter start of
// the mode. Saturates at the lower limit (scores read from damaged files may
// be anywhere in range).
constexpr int32_t DisplayScore(int32_t countedScore, int32_t mode) {
  const int64_t score = int64_t{countedScore} - CounterStart(mode);
  return score < INT32_MIN ? INT32_MIN : static_cast<int32_t>(score);
}
// Index into the score table and the replay lists: level*5 + mode, 0..14.
constexpr int32_t ScoreTableIndex(int32_t mode, int32_t level) {
  return level * kGameModeCount + mode;
}
constexpr int32_t kScoreTableSize = kGameModeCount * kLevelCount;

struct ScoreData {
  explicit ScoreData(uint8_t frozenFlag = 1) : frozen(frozenFlag) {}

  // 0: the run's frame counter advances `score` (only the context's
  // `current`); 1 for every other record.
  uint8_t frozen = 1;
  // The run's length in frames (60 per second).
  int32_t score = 0;
  // Up to 8 single-byte characters and a terminating zero.
  char name[9] = {};
  int32_t mode = 0;
  int32_t level = 0;
};
