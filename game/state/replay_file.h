// Replay files: "replay/<year><month><day><hour><minute><second>.rep" with
// the run's record, date and time, seed and input log (and, for a Fate run,
// the hero's log and time limit), every field masked (RecordMask).
//
// Layout, little-endian: version ^ HeaderMask (4); the record block masked
// with DataMask (28); year, month, day, hour, minute, second ^ HeaderMask
// (24); seed ^ DataMask (4); N ^ HeaderMask (4); N entries of value ^ DataMask
// (4) and button ^ (ButtonMask & 0xFF) (1). Fate runs add N2 ^ HeaderMask,
// N2 entries, and the hero time limit ^ HeaderMask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/input.h"
#include "framework/input_log_entry.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

// The version this game writes and lists (the start-up scene puts it into
// the context's `replayVersion`).
constexpr int32_t kReplayFormatVersion = 3;
// Version, record block and date-time: the first 56 bytes.
constexpr size_t kReplayHeaderSize = 56;
// ... followed by the seed and N.
constexpr size_t kReplayLogOffset = 64;
constexpr size_t kReplayEntrySize = 5;

// "replay/%d%02d%02d%02d%02d%02d.rep" of the date and time.
std::string ReplayFilePath(const kit::DateTime& when);

// The replay writer, for the game-over step: writes the version, `result`
// (its score with the 51200 start of DeathLabel and Fate runs, as counted),
// `when`, `replaySeed` and the log of `finishedInput`, and for a Fate run
// (the mode of `current` is 3) the log of `heroLogInput` and heroTimeLimit,
// into ReplayFilePath(when). The logs written are emptied. A file of the same
// name is replaced. On failure the old file (if any) is kept and
// "Caution!! リプレイファイルを保存できません\n" is logged. True on success.
bool SaveReplay(GameContext& context, const kit::DateTime& when, Vamt::Input* heroLogInput,
                int32_t heroTimeLimit);

// The inputs that the replay reader fills; null ones are left out.
struct ReplayTargets {
  Vamt::Input* mainInput = nullptr;     // the player's input
  Vamt::Input* heroInput = nullptr;     // the Fate hero's input
  Vamt::Input* heroLogInput = nullptr;  // the copy of the first log
};

// What the reader decided for the run.
struct ReplayRunSetup {
  int32_t heroTimeLimit = 0;
  // Set only for a new Fate run beside a hero: the fresh seed drawn.
  std::optional<int32_t> freshSeed;
};

// The replay reader, for the main scene's construction: opens the context's
// `replayPath` and, as `isReplay` and `heroReplay` say, appends the file's
// first log to the main input (watching) or to the hero input (a new Fate run
// with a hero), copies it to the hero-log input when `heroReplay`, reads the
// hero block of a watched Fate run, and seeds the kit's generator: the file's
// seed when watching, a fresh seed otherwise (with the hero time limit = the
// record's score - 51200).
// A damaged file loads what it holds whole: reading stops at the first short
// field, no entry is ever half-read, and a missing hero block means no hero
// entries and a time limit of 0. nullopt when the file cannot be opened;
// "Caution!! リプレイファイルが存在しません\n" is then logged and nothing is
// seeded.
std::optional<ReplayRunSetup> ReadReplay(const GameContext& context, const ReplayTargets& targets);

// One replay's header as the replay lists show it.
struct ReplayHeader {
  uint32_t version = 0;
  // Score less 51200 for DeathLabel and Fate; mode 0..4, level 0..2.
  ScoreData record{1};
  kit::DateTime dateTime;
};

// The header reader of the replay selection: nullopt unless all 56 header
// bytes are there, the version is the context's `replayVersion`, and the
// record's mode and level are in range.
std::optional<ReplayHeader> ReadReplayHeader(const GameContext& context, const std::string& path);

// Whether a listed file is a replay: the part after its last "." (the whole
// name when it has none) is exactly "rep".
bool IsReplayFileName(std::string_view name);

// The whole parsed contents of a replay file (as far as they were whole).
struct ReplayFileContents {
  bool headerComplete = false;  // the first 56 bytes were there
  uint32_t version = 0;
  ScoreData record{1};          // score as stored, with the 51200 start
  kit::DateTime dateTime;
  uint32_t seed = 0;
  std::vector<InputLogEntry> mainLog;
  bool hasHeroBlock = false;    // N2, its entries and the time limit were whole
  std::vector<InputLogEntry> heroLog;
  int32_t heroTimeLimit = 0;
};
// Parses the file at `path` with the context's masks; the hero block is read
// only when `withHeroBlock`. nullopt when the file cannot be opened.
std::optional<ReplayFileContents> ParseReplayFile(const GameContext& context,
                                                  const std::string& path, bool withHeroBlock);
