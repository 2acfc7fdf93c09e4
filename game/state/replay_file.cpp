/*
 * Writes and reads replay files: a masked header of version, record block and date-time, then the
 * seed and one or two input logs. SaveReplay builds the whole file in memory and swaps it in
 * through ReplaceFileContents. ParseReplayFile reads as far as the fields are whole. ReadReplay
 * then routes the logs into the run's inputs and seeds the generator, and ReadReplayHeader reads
 * only the header for the lists. Every mask comes from the GameContext, so reading needs the same
 * context values as writing.
 */
#include "game/state/replay_file.h"

#include "framework/data_folder_walk.h"

#include <cstdio>

#include "framework/file_holder.h"
#include "game/state/record_bytes.h"
#include "game/state/record_file_writer.h"
#include "game/state/run_seed.h"

namespace {

// The count is taken from the log's size before the loop, and each written entry is popped, so the
// source deque ends up empty.
void WriteInputLog(RecordWriter& out, std::deque<InputLogEntry>& log, const GameContext& context) {
  out.U32(static_cast<uint32_t>(log.size()) ^ context.HeaderMask);
  while (!log.empty()) {
    out.U32(static_cast<uint32_t>(log.front().value) ^ context.DataMask);
    out.U8(log.front().button ^ static_cast<uint8_t>(context.ButtonMask & 0xFF));
    log.pop_front();
  }
}

// A log of `count` entries (none when count <= 0 as a signed number); stops
// at the first entry that is not there whole. False when it stopped early.
bool ReadInputLog(RecordReader& in, uint32_t count, const GameContext& context,
             std::vector<InputLogEntry>* log) {
  // The count is compared as a signed number, so an unmasked value with its top bit set reads as
  // negative and gives no entries.
  for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
    uint8_t entry[kReplayEntrySize];
    // Each entry is read as one 5-byte piece, so a short entry adds nothing to the log.
    if (!in.Raw(entry, sizeof entry)) return false;
    log->push_back({static_cast<int32_t>(LoadU32(entry) ^ context.DataMask),
                    static_cast<uint8_t>(entry[4] ^ (context.ButtonMask & 0xFF))});
  }
  return true;
}

// Version, record block and date-time, all or nothing.
bool ReadHeader(RecordReader& in, const GameContext& context, uint32_t* version,
                ScoreData* record, kit::DateTime* dateTime) {
  uint32_t v;
  // Fields go into locals and are copied out only after every read succeeded, so a short header
  // leaves the outputs untouched.
  ScoreData r(1);
  int32_t fields[6];
  if (!in.U32(&v) || !ReadRecordBlock(in, context.DataMask, &r)) return false;
  for (int32_t& field : fields) {
    uint32_t u;
    if (!in.U32(&u)) return false;
    field = static_cast<int32_t>(u ^ context.HeaderMask);
  }
  *version = v ^ context.HeaderMask;
  *record = r;
  *dateTime = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
  return true;
}

void Append(Vamt::Input* input, const std::vector<InputLogEntry>& log) {
  if (input) input->log.insert(input->log.end(), log.begin(), log.end());
}

}  // namespace

std::string ReplayFilePath(const kit::DateTime& when) {
  char name[96];
  std::snprintf(name, sizeof name, "replay/%d%02d%02d%02d%02d%02d.rep", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  return name;
}

bool SaveReplay(GameContext& context, const kit::DateTime& when, Vamt::Input* heroLogInput,
                int32_t heroTimeLimit) {
  RecordWriter out;
  out.U32(static_cast<uint32_t>(context.replayVersion) ^ context.HeaderMask);
  WriteRecordBlock(out, context.result ? *context.result : ScoreData(1), context.DataMask);
  for (int field : {when.year, when.month, when.day, when.hour, when.minute, when.second}) {
    out.U32(static_cast<uint32_t>(field) ^ context.HeaderMask);
  }
  out.U32(static_cast<uint32_t>(context.replaySeed) ^ context.DataMask);
  // An absent input writes an empty log, that is, a count of zero and no entries.
  std::deque<InputLogEntry> none;
  WriteInputLog(out, context.finishedInput ? context.finishedInput->log : none, context);
  if (context.current && context.current->mode == Fate) {
    WriteInputLog(out, heroLogInput ? heroLogInput->log : none, context);
    out.U32(static_cast<uint32_t>(heroTimeLimit) ^ context.HeaderMask);
  }
  if (!ReplaceFileContents(ReplayFilePath(when), out.Bytes())) {
    kit::WriteLog("%s", "Caution!! リプレイファイルを保存できません\n");
    return false;
  }
  return true;
}

std::optional<ReplayFileContents> ParseReplayFile(const GameContext& context,
                                                  const std::string& path, bool withHeroBlock) {
  FileHolder file(path.c_str(), "rb");
  if (!file.open) return std::nullopt;
  RecordReader in(file.stream);
  ReplayFileContents contents;
  contents.headerComplete =
      ReadHeader(in, context, &contents.version, &contents.record, &contents.dateTime);
  uint32_t seed, count;
  // Each early return keeps what was read; after a failed header the seed and logs stay at their
  // defaults.
  if (!contents.headerComplete || !in.U32(&seed) || !in.U32(&count)) return contents;
  contents.seed = seed ^ context.DataMask;
  if (!ReadInputLog(in, count ^ context.HeaderMask, context, &contents.mainLog)) return contents;
  if (!withHeroBlock || !in.U32(&count)) return contents;
  if (!ReadInputLog(in, count ^ context.HeaderMask, context, &contents.heroLog)) return contents;
  int32_t limit;
  if (!in.I32(&limit)) return contents;
  contents.heroTimeLimit = static_cast<int32_t>(static_cast<uint32_t>(limit) ^ context.HeaderMask);
  contents.hasHeroBlock = true;
  return contents;
}

std::optional<ReplayRunSetup> ReadReplay(const GameContext& context,
                                         const ReplayTargets& targets) {
  const bool watching = context.isReplay;
  const bool withHero = context.heroReplay;
  std::optional<ReplayFileContents> contents =
      ParseReplayFile(context, context.replayPath, watching && withHero);
  if (!contents) {
    kit::WriteLog("%s", "Caution!! リプレイファイルが存在しません\n");
    return std::nullopt;
  }
  ReplayRunSetup setup;
  // When watching, the first log drives the player's input; otherwise it goes to the hero's input.
  Append(watching ? targets.mainInput : targets.heroInput, contents->mainLog);
  if (withHero) Append(targets.heroLogInput, contents->mainLog);
  if (watching && withHero) {
    Append(targets.heroInput, contents->heroLog);
    setup.heroTimeLimit = contents->heroTimeLimit;
  }
  if (watching) {
    kit::SeedPlatformRandom(static_cast<int>(contents->seed));
  } else if (withHero) {
    setup.freshSeed = SeedNewRun();
    // For a new run the time limit is the stored score less the Fate counter start: a stored 54800
    // gives 3600 frames.
    setup.heroTimeLimit = DisplayScore(contents->record.score, Fate);
  }
  return setup;
}

std::optional<ReplayHeader> ReadReplayHeader(const GameContext& context, const std::string& path) {
  FileHolder file(path.c_str(), "rb");
  if (!file.open) return std::nullopt;
  RecordReader in(file.stream);
  ReplayHeader header;
  if (!ReadHeader(in, context, &header.version, &header.record, &header.dateTime)) {
    return std::nullopt;
  }
  // The version is checked only after the full header read, so a replay of another version is
  // dropped from the lists just as a truncated one is.
  if (header.version != static_cast<uint32_t>(context.replayVersion)) return std::nullopt;
  ScoreData& record = header.record;
  if (!IsGameMode(record.mode) || !IsLevel(record.level)) return std::nullopt;
  // The stored score is turned into display form only after mode and level pass their range
  // checks.
  record.score = DisplayScore(record.score, record.mode);
  return header;
}

bool IsReplayFileName(std::string_view name) { return Vamt::HasExtension(name, {"rep"}); }
