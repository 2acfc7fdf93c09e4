/*
 * Maps each mode to its score file and rewrites that file when a finished run beats the best. It
 * also loads all five files into the context's score table. Saving builds three masked blocks in
 * memory and replaces the file whole; loading reads blocks in level order and updates the table
 * entries in place.
 */
#include "game/state/score_file.h"

#include <algorithm>
#include <string>

#include "framework/file_holder.h"
#include "game/state/record_bytes.h"
#include "game/state/record_file_writer.h"
#include "kit/kit.h"

const char* ScoreFilePath(int32_t mode) {
  static constexpr const char* kPaths[kGameModeCount] = {
      "save/score.dat", "save/exscore.dat", "save/arrAscore.dat", "save/arrBscore.dat",
      "save/arrCscore.dat"};
  return IsGameMode(mode) ? kPaths[mode] : nullptr;
}

bool SaveScoreFile(GameContext& context) {
  if (!context.result || !context.best || !context.current) return false;
  ScoreData& result = *context.result;
  // The conversion comes before the replay and best checks, so the result stays in display form
  // even when nothing is written.
  result.score = DisplayScore(result.score, result.mode);
  if (context.isReplay || result.score <= context.best->score) return false;

  const char* path = ScoreFilePath(result.mode);
  const int32_t mode = context.current->mode;
  const int32_t level = context.current->level;
  if (!path || !IsGameMode(mode)) return false;

  RecordWriter out;
  const ScoreData empty(1);
  for (int32_t k = 0; k < kLevelCount; ++k) {
    const ScoreData* record = &result;
    // The other two levels come from the table; a missing entry is written as an empty record:
    // score 0, empty name, mode 0, level 0.
    if (k != level) {
      record = context.scoreTable[ScoreTableIndex(mode, k)].get();
      if (!record) record = &empty;
    }
    WriteRecordBlock(out, *record, context.ScoreMask);
  }
  if (!ReplaceFileContents(path, out.Bytes())) {
    kit::WriteLog("Caution!! %sを保存できません\n", path);
    return false;
  }
  return true;
}

void LoadScoreTable(GameContext& context) {
  for (int32_t m = 0; m < kGameModeCount; ++m) {
    FileHolder file(ScoreFilePath(m), "rb");
    if (!file.open) continue;
    RecordReader in(file.stream);
    for (int32_t k = 0; k < kLevelCount; ++k) {
      ScoreData record(1);
      // A short block still updates its entry, with score 0, an empty name, mode 0 and the level
      // the block stands for.
      if (!ReadRecordBlock(in, context.ScoreMask, &record)) record.level = k;
      std::shared_ptr<ScoreData>& entry = context.scoreTable[ScoreTableIndex(m, k)];
      // Entries are changed in place, so every holder of the shared pointer sees the new values;
      // `frozen` keeps its old value.
      if (!entry) entry = std::make_shared<ScoreData>(1);
      entry->score = record.score;
      std::copy(std::begin(record.name), std::end(record.name), entry->name);
      entry->mode = record.mode;
      entry->level = record.level;
    }
  }
}
