/*
 * Checks the score table, replay and play history files by saving them through the game's savers,
 * reading the raw bytes back and unmasking fields at fixed offsets, then loading them again. Each
 * test runs in a fresh temporary folder entered by the fixture, with a recording backend and an
 * in-memory log so cautions can be counted. Replay checks save a run from a context whose finished
 * input holds a log, then parse the file whole, cut short or with single fields overwritten. Other
 * checks put named pipes, folders, a file-size limit or a blocking folder where a file belongs,
 * and expect readers to skip it and writers to keep the old file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/normal_input.h"
#include "framework/replay_input.h"
#include "game/state/cp932_text.h"
#include "game/state/game_context.h"
#include "game/state/play_history_file.h"
#include "game/state/record_file_writer.h"
#include "game/state/record_mask.h"
#include "game/state/replay_file.h"
#include "game/state/score_file.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "support/scripted_pad.h"
#include "support/temp_dir.h"
#include "support/waiting_pipe.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates on open, so a shorter cut replaces a longer file written earlier to the same path.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  // Skipped for a bare name such as damaged.rep, whose parent path is empty; otherwise folders
  // like "save" are made first in the fresh test folder.
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian read: bytes 01 00 00 80 give 0x80000001. There is no bounds check, so offset + 3
// must lie inside the vector.
uint32_t U32At(const Bytes& b, size_t offset) {
  return uint32_t{b[offset]} | uint32_t{b[offset + 1]} << 8 | uint32_t{b[offset + 2]} << 16 |
         uint32_t{b[offset + 3]} << 24;
}

// Inverse of U32At, lowest byte first: 0x80000000 puts 0x80 at offset + 3 and zeros below it.
void PutU32(Bytes& b, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

int CautionLines() {
  int n = 0;
  // rfind with position 0 is a prefix test, so only lines that begin with the caution marker are
  // counted.
  for (const std::string& line : kit::test::LoggedLines()) n += line.rfind("Caution!! ", 0) == 0;
  return n;
}

// The replay saver names its file after the date-time it is given; kReplayPath is that name, the
// six fields written as fourteen digits.
const kit::DateTime kWhen{2026, 3, 4, 5, 6, 7};
const char* const kReplayPath = "replay/20260304050607.rep";

// Each test runs in a fresh empty folder (no "save" or "replay" in it) with a
// context set up as the start-up scene leaves it.
class RecordFiles : public ::testing::Test {
 protected:
  // Order matters: the recording backend and the in-memory log are set up before anything can log.
  // Lines from earlier tests are cleared. The temporary folder is entered before Prepare, so every
  // relative path lands inside it.
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    kit::test::SetLogFileEnabled(false);
    kit::test::ClearLoggedLines();
    folder_.emplace(/*enter=*/true);
    Prepare(context_);
  }
  void TearDown() override { folder_.reset(); }

  // Also used on fresh contexts that reload files, so a reload starts from the same table as the
  // saver. Slot i gets mode i % kGameModeCount and level i / kGameModeCount; for example, slot
  // kGameModeCount + 1 is mode 1, level 1.
  static void Prepare(GameContext& c) {
    c.replayVersion = kReplayFormatVersion;
    MakeRunRecords(c);
    for (int i = 0; i < kScoreTableSize; ++i) {
      c.scoreTable[i]->mode = i % kGameModeCount;
      c.scoreTable[i]->level = i / kGameModeCount;
    }
    c.playHistory = std::make_shared<PlayHistoryData>();
  }

  // A finished run of `mode` and `level` with the given counted score.
  void FinishRun(int32_t mode, int32_t level, int32_t counted, const char* name) {
    // Current and result get the same values, so whichever one the saver reads, it sees the same
    // run.
    context_.current->mode = context_.result->mode = mode;
    context_.current->level = context_.result->level = level;
    context_.current->score = context_.result->score = counted;
    // Clearing first leaves zeros after a short name; memcpy copies at most 8 bytes, so longer
    // names are cut to 8.
    std::memset(context_.result->name, 0, sizeof context_.result->name);
    std::memcpy(context_.result->name, name, std::min<size_t>(std::strlen(name), 8));
  }

  // A finished input whose log holds `entries` entries.
  std::shared_ptr<Vamt::Input> InputWithLog(std::vector<InputLogEntry> entries) {
    // Built the same way as the recorder in ReplayFileReproducesTheRun; the log is then
    // overwritten directly instead of being recorded frame by frame.
    auto input = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 5, true);
    input->log.assign(entries.begin(), entries.end());
    return input;
  }

  kit::test::RecordingBackend* backend_ = nullptr;
  // Held in an optional so it is made in SetUp, after the backend is set up, and dropped in
  // TearDown.
  std::optional<test_support::ScopedTempDir> folder_;
  GameContext context_;
};

TEST_F(RecordFiles, ScoreFileLayoutAndReload) {
  FinishRun(DeathLabel, 2, 54200, "ABCDEFGH");  // 3000 frames counted from 51200
  // 2999 is just under the counted 3000, so the run is a new best and the file is written.
  context_.best->score = 2999;
  context_.scoreTable[ScoreTableIndex(DeathLabel, 0)]->score = 10;
  context_.scoreTable[ScoreTableIndex(DeathLabel, 1)]->score = 20;
  ASSERT_TRUE(SaveScoreFile(context_));  // creates the missing "save" folder
  // SaveScoreFile leaves the counted score in result.
  EXPECT_EQ(context_.result->score, 3000);

  const Bytes file = ReadBytes("save/exscore.dat");
  ASSERT_EQ(file.size(), kScoreFileSize);
  const uint32_t m = context_.ScoreMask;
  const int32_t scores[] = {10, 20, 3000};
  // Three 28-byte blocks, one for each DeathLabel level 0 to 2. Byte 0 is 1 and bytes 1 to 3 are
  // zero, both unmasked. The score sits at +4 and the level at +24, each XOR the score mask.
  for (size_t k = 0; k < 3; ++k) {
    const size_t at = 28 * k;
    EXPECT_EQ(file[at], 1);
    EXPECT_EQ(file[at + 1] | file[at + 2] | file[at + 3], 0);
    EXPECT_EQ(U32At(file, at + 4) ^ m, static_cast<uint32_t>(scores[k]));
    EXPECT_EQ(U32At(file, at + 24) ^ m, k);
  }
  // The 8-character name ends with its zero at offset 16 of the block, masked.
  EXPECT_EQ(file[56 + 8] ^ (m & 0xFF), 'A');
  // A zero byte is stored masked, so the byte after the 8-character name reads as the mask's low
  // byte.
  EXPECT_EQ(file[56 + 16], m & 0xFF);
  EXPECT_EQ(U32At(file, 56 + 20) ^ m, 1u);

  // A separate context, prepared the same way, shows that the values come from the file and not
  // from memory.
  GameContext reloaded;
  Prepare(reloaded);
  LoadScoreTable(reloaded);
  const ScoreData& best = *reloaded.scoreTable[ScoreTableIndex(DeathLabel, 2)];
  EXPECT_EQ(best.score, 3000);
  EXPECT_STREQ(best.name, "ABCDEFGH");
  EXPECT_EQ(best.frozen, 1);
  EXPECT_EQ(reloaded.scoreTable[ScoreTableIndex(DeathLabel, 1)]->score, 20);
}

TEST_F(RecordFiles, ScoreFileWrittenOnlyForANewBestOfAPlayedRun) {
  struct Case {
    bool isReplay;
    int32_t best;
    bool written;
  } cases[] = {{false, 99, true}, {false, 100, false}, {true, 0, false}};
  for (const Case& c : cases) {
    // Removing "save" makes the existence check reflect only the current case.
    fs::remove_all("save");
    FinishRun(Formula, 0, 100, "X");
    context_.isReplay = c.isReplay;
    context_.best->score = c.best;
    EXPECT_EQ(SaveScoreFile(context_), c.written);
    EXPECT_EQ(fs::exists("save/arrAscore.dat"), c.written);
  }
}

TEST_F(RecordFiles, ReplayLayout) {
  struct Case {
    int32_t mode;
    size_t n, n2;
  } cases[] = {{DeathLabel, 3, 0}, {Fate, 3, 2}, {Original, 0, 0}};
  for (const Case& c : cases) {
    FinishRun(c.mode, 1, 54200, "RUNNER");
    context_.replaySeed = 4242;
    context_.finishedInput = InputWithLog(std::vector<InputLogEntry>(c.n, {7, 3}));
    Vamt::NormalInput heroLog(kit::kPadKeyboardAndPad1, 5, false);
    heroLog.log.assign(c.n2, {9, 1});
    ASSERT_TRUE(SaveReplay(context_, kWhen, &heroLog, 1234));
    EXPECT_TRUE(context_.finishedInput->log.empty());
    EXPECT_TRUE(heroLog.log.empty());

    const Bytes file = ReadBytes(kReplayPath);
    const bool fate = c.mode == Fate;
    // 64 header bytes plus 5 per main entry. Fate adds an 8-byte hero block (count and time limit)
    // plus 5 per hero entry; for example, Fate with 3 and 2 entries gives 72 + 15 + 10 = 97.
    ASSERT_EQ(file.size(), (fate ? 72 : 64) + 5 * c.n + 5 * c.n2) << c.mode;
    // Header fields (version, date-time, entry counts, time limit) use HeaderMask; run fields
    // (score, mode, seed, entry values) use DataMask.
    const uint32_t h = context_.HeaderMask, d = context_.DataMask;
    // Offset 0 holds the format version, 4 the level as one byte, 8 the uncounted score, 24 the
    // mode, 32 to 52 the date-time, 56 the seed and 60 the main entry count.
    EXPECT_EQ(U32At(file, 0) ^ h, 3u);
    EXPECT_EQ(file[4], 1);
    EXPECT_EQ(U32At(file, 8) ^ d, 54200u);  // with the 51200 start
    EXPECT_EQ(U32At(file, 24) ^ d, static_cast<uint32_t>(c.mode));
    EXPECT_EQ(U32At(file, 32) ^ h, 2026u);
    EXPECT_EQ(U32At(file, 52) ^ h, 7u);
    EXPECT_EQ(U32At(file, 56) ^ d, 4242u);
    EXPECT_EQ(U32At(file, 60) ^ h, c.n);
    if (c.n > 0) {
      // An entry is a 4-byte value followed by one button byte masked with the low byte of
      // ButtonMask.
      EXPECT_EQ(U32At(file, 64) ^ d, 7u);
      EXPECT_EQ(file[68] ^ (context_.ButtonMask & 0xFF), 3u);
    }
    if (fate) {
      // The hero count directly follows the main entries; the time limit is the last 4 bytes of
      // the file.
      EXPECT_EQ(U32At(file, 64 + 5 * c.n) ^ h, c.n2);
      EXPECT_EQ(U32At(file, file.size() - 4) ^ h, 1234u);
    }

    const std::optional<ReplayHeader> header = ReadReplayHeader(context_, kReplayPath);
    ASSERT_TRUE(header);
    // The listing shows the counted score for DeathLabel and Fate but the raw stored score for
    // Original.
    EXPECT_EQ(header->record.score, c.mode == Original ? 54200 : 3000);  // as listed
    EXPECT_STREQ(header->record.name, "RUNNER");
    EXPECT_EQ(header->dateTime.minute, 6);
  }
  // The suffix is case-sensitive and must be last: ".REP", ".rep.bak" and ".repx" fail, while the
  // bare name "rep" is accepted.
  for (const auto& [name, isReplay] : std::vector<std::pair<std::string, bool>>{
           {"a.rep", true}, {"a.REP", false}, {"a.rep.bak", false}, {"rep", true}, {"a.repx", false},
           {"x.y.rep", true}}) {
    EXPECT_EQ(IsReplayFileName(name), isReplay) << name;
  }
}

// A recorded run, saved and read back, plays the same bits every frame and
// seeds the kit's generator with the run's seed.
TEST_F(RecordFiles, ReplayFileReproducesTheRun) {
  constexpr int kFrames = 1000;
  // Scripts the pad for kFrames frames; the recorder logs the input as RunFrames drives it.
  test_support::ScriptFiveButtonPad(*backend_, kFrames);
  auto recorder = std::make_shared<Vamt::NormalInput>(kit::kPadKeyboardAndPad1, 5, true);
  const auto recorded = test_support::RunFrames(*recorder, kFrames);

  FinishRun(Original, 0, kFrames, "REC");
  context_.replaySeed = 777;
  context_.finishedInput = recorder;
  ASSERT_TRUE(SaveReplay(context_, kWhen, nullptr, 0));

  backend_->SetPadFrom(backend_->Flips(), 0);
  context_.isReplay = true;
  context_.replayPath = kReplayPath;
  Vamt::ReplayInput player(kit::kPadKeyboardAndPad1, 5);
  ASSERT_TRUE(ReadReplay(context_, {&player, nullptr, nullptr}));
  // ReadReplay has already seeded the generator with the stored 777. Reseeding with 777 below must
  // give this same first draw.
  const uint32_t firstDraw = kit::PlatformRandomRaw();
  EXPECT_EQ(test_support::RunFrames(player, kFrames), recorded);
  kit::SeedPlatformRandom(777);
  EXPECT_EQ(kit::PlatformRandomRaw(), firstDraw);
}

// The three ways a run uses a replay file (watching, watching a Fate run,
// a new Fate run beside a hero).
TEST_F(RecordFiles, ReplayReaderFillsInputsByCase) {
  // The counted part is 600, which comes back as the hero's time limit when a new run starts
  // beside this one.
  FinishRun(Fate, 0, 51200 + 600, "HERO");
  context_.replaySeed = 99;
  context_.finishedInput = InputWithLog({{0, 0}, {5, 1}});
  Vamt::NormalInput heroLog(kit::kPadKeyboardAndPad1, 5, false);
  heroLog.log = {{0x10, 0}, {8, 4}, {9, 4}};
  ASSERT_TRUE(SaveReplay(context_, kWhen, &heroLog, 321));
  context_.replayPath = kReplayPath;

  struct Case {
    bool isReplay, heroReplay;
    size_t mainEntries, heroEntries, heroLogEntries;
    int32_t heroTimeLimit;
    bool freshSeed;
  } cases[] = {
      {true, false, 2, 0, 0, 0, false},
      {true, true, 2, 3, 2, 321, false},
      {false, true, 0, 2, 2, 600, true},
  };
  for (const Case& c : cases) {
    context_.isReplay = c.isReplay;
    context_.heroReplay = c.heroReplay;
    Vamt::ReplayInput main(kit::kPadKeyboardAndPad1, 5), hero(kit::kPadKeyboardAndPad1, 5),
        heroCopy(kit::kPadKeyboardAndPad1, 5);
    const std::optional<ReplayRunSetup> setup = ReadReplay(context_, {&main, &hero, &heroCopy});
    ASSERT_TRUE(setup);
    EXPECT_EQ(main.log.size(), c.mainEntries);
    EXPECT_EQ(hero.log.size(), c.heroEntries);
    EXPECT_EQ(heroCopy.log.size(), c.heroLogEntries);
    EXPECT_EQ(setup->heroTimeLimit, c.heroTimeLimit);
    EXPECT_EQ(setup->freshSeed.has_value(), c.freshSeed);
    if (setup->freshSeed) {
      // The fresh seed must stay below 0x7FFFFF.
      EXPECT_LT(*setup->freshSeed, 0x7FFFFF);
    }
  }

  context_.replayPath = "replay/missing.rep";
  // A missing file fails even with no inputs given, and the last logged line is the caution.
  EXPECT_FALSE(ReadReplay(context_, {}));
  ASSERT_FALSE(kit::test::LoggedLines().empty());
  EXPECT_EQ(kit::test::LoggedLines().back(), "Caution!! リプレイファイルが存在しません\n");
}

// Every reader of the record files takes a regular file only, and waits on
// nothing: a named pipe or a folder in a file's place reads as no file.
TEST_F(RecordFiles, ReadersPassOverWhatIsNotARegularFile) {
  // The folders must exist so that pipes and folders can be put at the file paths below.
  fs::create_directories("replay");
  fs::create_directories("save");
  context_.replayPath = kReplayPath;
  const struct {
    const char* what;
    const char* path;
    std::function<void()> read;
  } readers[] = {
      {"replay header", kReplayPath,
       [this] { EXPECT_FALSE(ReadReplayHeader(context_, kReplayPath)); }},
      {"watching a replay", kReplayPath,
       [this] {
         context_.isReplay = true;
         context_.heroReplay = false;
         EXPECT_FALSE(ReadReplay(context_, {}));
       }},
      {"the hero's replay", kReplayPath,
       [this] {
         context_.isReplay = false;
         context_.heroReplay = true;
         EXPECT_FALSE(ReadReplay(context_, {}));
       }},
      {"score file", "save/score.dat",
       [this] {
         // The score is preset, so an unchanged 77 shows that the loader left the table alone.
         context_.scoreTable[0]->score = 77;
         LoadScoreTable(context_);
         EXPECT_EQ(context_.scoreTable[0]->score, 77);  // as with no file
       }},
      {"play history", kPlayHistoryPath,
       [] {
         EXPECT_FALSE(PlayHistoryFileExists());
         PlayHistoryData history;
         ReadPlayHistory(history);
         EXPECT_TRUE(history.ByCp932Key().empty());
       }},
  };
  // Each reader meets two impostors in turn: a named pipe that must not be opened, then a folder
  // with the same name.
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.what);
    {
      test_support::WaitingPipe pipe(reader.path);
      ASSERT_TRUE(pipe.Made());
      reader.read();
      // The pipe must still report that it was not released, showing that the reader never waited
      // on it.
      EXPECT_FALSE(pipe.Released());
    }
    fs::remove(reader.path);
    fs::create_directory(reader.path);
    reader.read();
    fs::remove(reader.path);
  }
}

TEST_F(RecordFiles, PlayHistoryLayoutInShiftJisKeyOrder) {
  fs::create_directory("save");  // the history's writer makes no folder
  PlayHistoryData& history = *context_.playHistory;
  // The two keys are written in Shift JIS key order, so the distance record comes first.
  history.AddCapped("総攻撃回数", 5, PlayHistoryData::kCountCap);
  history.AddCapped(kDistanceKey, 7, PlayHistoryData::kDistanceCap);
  ASSERT_TRUE(WritePlayHistory(context_));
  const Bytes file = ReadBytes(kPlayHistoryPath);
  ASSERT_EQ(file.size(), 2 * kHistoryRecordSize);

  const std::string distance = *Utf8ToCp932(kDistanceKey);
  // A key field is kHistoryKeySize bytes of Shift JIS text padded with zeros, each byte XOR
  // kHistoryKeyMask.
  for (size_t i = 0; i < kHistoryKeySize; ++i) {
    const uint8_t expected = i < distance.size() ? static_cast<uint8_t>(distance[i]) : 0;
    ASSERT_EQ(file[i] ^ RecordMask::kHistoryKeyMask, expected) << i;
  }
  uint64_t count = 0;
  // The count at +32 is a little-endian 64-bit value, rebuilt here from byte 39 down to byte 32.
  for (int i = 7; i >= 0; --i) count = count << 8 | file[32 + i];
  EXPECT_EQ(count ^ RecordMask::kHistoryCountMask, 7u);
  // Offset 40 is the first key byte of the second record.
  EXPECT_EQ(file[40] ^ RecordMask::kHistoryKeyMask, 0x91);  // 総攻撃回数 second

  PlayHistoryData reread;
  ReadPlayHistory(reread);
  EXPECT_EQ(reread.ByCp932Key(), history.ByCp932Key());
  EXPECT_TRUE(PlayHistoryFileExists());

  // An empty history is written as a zero-length file, not skipped.
  ASSERT_TRUE(WritePlayHistory(PlayHistoryData{}));
  EXPECT_EQ(fs::file_size(kPlayHistoryPath), 0u);
}

// Damaged files load what they hold whole, or are skipped; none crashes,
// hangs or reads out of bounds (the sanitizer build runs this too).
TEST_F(RecordFiles, DamagedFilesTable) {
  // A valid Fate replay: N = 3, N2 = 2.
  FinishRun(Fate, 1, 51200 + 50, "ABCDEFGH");
  context_.finishedInput = InputWithLog({{0, 0}, {1, 0}, {2, 1}});
  Vamt::NormalInput heroLog(kit::kPadKeyboardAndPad1, 5, false);
  heroLog.log = {{0, 0}, {4, 2}};
  ASSERT_TRUE(SaveReplay(context_, kWhen, &heroLog, 77));
  const Bytes replay = ReadBytes(kReplayPath);
  // 72 header and hero-block bytes, 3 main entries of 5 bytes and 2 hero entries of 5 bytes.
  ASSERT_EQ(replay.size(), 72u + 15 + 10);
  const uint32_t h = context_.HeaderMask, d = context_.DataMask;

  // Dereferenced without a check, so ParseReplayFile must give contents even for a zero-byte file.
  auto parse = [this](bool hero) { return *ParseReplayFile(context_, "damaged.rep", hero); };
  // Cut short at every field boundary (and inside fields).
  for (size_t cut : {0, 3, 4, 8, 31, 32, 55, 56, 59, 60, 63, 64, 66, 68, 69, 74, 78, 79, 80, 83,
                     84, 88, 89, 93, 96, 97}) {
    WriteBytes("damaged.rep", Bytes(replay.begin(), replay.begin() + cut));
    // The listing header needs the first 56 bytes: everything before the entry count.
    EXPECT_EQ(ReadReplayHeader(context_, "damaged.rep").has_value(), cut >= 56) << cut;
    const ReplayFileContents contents = parse(true);
    // Main entries start at 64 and only whole entries count: a cut at 74 holds (74 - 64) / 5 = 2.
    const size_t mainWhole = cut < 64 ? 0 : std::min<size_t>(3, (cut - 64) / 5);
    EXPECT_EQ(contents.mainLog.size(), mainWhole) << cut;
    // Hero entries start at 83 (64 + 15 + the 4-byte hero count): a cut at 93 holds 2.
    const size_t heroWhole = cut < 83 ? 0 : std::min<size_t>(2, (cut - 83) / 5);
    EXPECT_EQ(contents.heroLog.size(), heroWhole) << cut;
    EXPECT_EQ(contents.hasHeroBlock, cut == replay.size()) << cut;
    EXPECT_EQ(contents.heroTimeLimit, cut == replay.size() ? 77 : 0) << cut;

    context_.isReplay = context_.heroReplay = true;
    context_.replayPath = "damaged.rep";
    Vamt::ReplayInput main(kit::kPadKeyboardAndPad1, 5), hero(kit::kPadKeyboardAndPad1, 5);
    // Watching must still succeed at every cut, using whatever whole entries there are.
    ASSERT_TRUE(ReadReplay(context_, {&main, &hero, nullptr}));
    EXPECT_EQ(main.log.size(), mainWhole) << cut;
  }

  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    std::function<void()> check;
  } cases[] = {
      {"count 0x7FFFFFFF reads what is there",
       [h](Bytes& b) { PutU32(b, 60, 0x7FFFFFFFu ^ h); },
       [&] {
         const ReplayFileContents c = parse(true);
         // The count is believed only as far as the bytes go: (97 - 64) / 5 = 6 five-byte entries,
         // which leaves no hero block.
         EXPECT_EQ(c.mainLog.size(), (replay.size() - 64) / 5);
         EXPECT_FALSE(c.hasHeroBlock);
       }},
      {"negative count reads no entry", [h](Bytes& b) { PutU32(b, 60, 0x80000000u ^ h); },
       [&] { EXPECT_TRUE(parse(false).mainLog.empty()); }},
      {"hero count 0x7FFFFFFF", [h](Bytes& b) { PutU32(b, 79, 0x7FFFFFFFu ^ h); },
       [&] {
         // The hero count sits at 64 + 15 = 79; only the 2 entries present are read, and with no
         // bytes left the time limit stays 0.
         const ReplayFileContents c = parse(true);
         EXPECT_EQ(c.heroLog.size(), 2u);
         EXPECT_EQ(c.heroTimeLimit, 0);
       }},
      {"name of nine non-zero bytes",
       [d](Bytes& b) {
         // The name field starts at 12; nine non-zero bytes overrun its 8 characters, and both
         // readers keep exactly 8.
         for (size_t i = 12; i < 21; ++i) b[i] = 'Z' ^ (d & 0xFF);
       },
       [&] {
         EXPECT_STREQ(ReadReplayHeader(context_, "damaged.rep")->record.name, "ZZZZZZZZ");
         EXPECT_STREQ(parse(false).record.name, "ZZZZZZZZ");
       }},
      {"other version: not listed, still readable by path",
       [h](Bytes& b) { PutU32(b, 0, 2u ^ h); },
       [&] {
         EXPECT_FALSE(ReadReplayHeader(context_, "damaged.rep"));
         EXPECT_EQ(parse(false).mainLog.size(), 3u);
       }},
      {"mode 5", [d](Bytes& b) { PutU32(b, 24, 5u ^ d); },
       [&] { EXPECT_FALSE(ReadReplayHeader(context_, "damaged.rep")); }},
      {"mode -1", [d](Bytes& b) { PutU32(b, 24, 0xFFFFFFFFu ^ d); },
       [&] { EXPECT_FALSE(ReadReplayHeader(context_, "damaged.rep")); }},
      {"level 3", [d](Bytes& b) { PutU32(b, 28, 3u ^ d); },
       [&] { EXPECT_FALSE(ReadReplayHeader(context_, "damaged.rep")); }},
      {"lowest score", [d](Bytes& b) { PutU32(b, 8, 0x80000000u ^ d); },
       [&] { EXPECT_EQ(ReadReplayHeader(context_, "damaged.rep")->record.score, INT32_MIN); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = replay;
    c.damage(damaged);
    WriteBytes("damaged.rep", damaged);
    c.check();
    context_.isReplay = context_.heroReplay = true;
    Vamt::ReplayInput main(kit::kPadKeyboardAndPad1, 5), hero(kit::kPadKeyboardAndPad1, 5);
    // After every kind of damage, watching still succeeds.
    ASSERT_TRUE(ReadReplay(context_, {&main, &hero, nullptr}));
  }

  // Score files cut short: whole blocks load, the rest are empty records.
  context_.isReplay = context_.heroReplay = false;
  // A best of -1 lets the score 500 count as new, so the file is written.
  context_.best->score = -1;
  FinishRun(Original, 1, 500, "ABCDEFGH");
  ASSERT_TRUE(SaveScoreFile(context_));
  const Bytes score = ReadBytes("save/score.dat");
  // Level 1 of Original is the second 28-byte block, so its score loads only once 56 bytes are
  // there. The level fields set by Prepare stay either way.
  for (size_t cut : {0, 27, 28, 55, 56, 83}) {
    WriteBytes("save/score.dat", Bytes(score.begin(), score.begin() + cut));
    GameContext reloaded;
    Prepare(reloaded);
    LoadScoreTable(reloaded);
    const ScoreData& level1 = *reloaded.scoreTable[ScoreTableIndex(Original, 1)];
    EXPECT_EQ(level1.score, cut >= 56 ? 500 : 0) << cut;
    EXPECT_EQ(level1.level, 1) << cut;
    EXPECT_EQ(reloaded.scoreTable[ScoreTableIndex(Original, 2)]->level, 2) << cut;
  }
  Bytes nameless = score;
  // Fills the name from +8 through +16, including the place of the terminating zero, with masked
  // 'Q'; the loader still keeps 8 characters.
  for (size_t i = 28 + 8; i < 28 + 17; ++i) nameless[i] = 'Q' ^ (context_.ScoreMask & 0xFF);
  WriteBytes("save/score.dat", nameless);
  LoadScoreTable(context_);
  EXPECT_STREQ(context_.scoreTable[ScoreTableIndex(Original, 1)]->name, "QQQQQQQQ");

  // Play history: a record cut short is ignored; a key of 32 bytes with no
  // zero is kept whole and written back without overrunning its field; a
  // count at the 64-bit limit saturates when counted on.
  Bytes record(kHistoryRecordSize);
  for (size_t i = 0; i < kHistoryKeySize; ++i) record[i] = 'K' ^ RecordMask::kHistoryKeyMask;
  // Stored XOR the count mask, so the count reads back as INT64_MAX.
  const uint64_t maxCount = static_cast<uint64_t>(INT64_MAX) ^ RecordMask::kHistoryCountMask;
  for (int i = 0; i < 8; ++i) record[32 + i] = static_cast<uint8_t>(maxCount >> (8 * i));
  Bytes historyFile = record;
  // A second record cut 39 bytes short of whole, to be ignored.
  historyFile.insert(historyFile.end(), record.begin(), record.begin() + 39);
  WriteBytes(kPlayHistoryPath, historyFile);
  PlayHistoryData history;
  ReadPlayHistory(history);
  ASSERT_EQ(history.ByCp932Key().size(), 1u);
  EXPECT_EQ(history.ByCp932Key().begin()->first, std::string(32, 'K'));
  // Adding 1 at the limit must saturate at INT64_MAX instead of wrapping.
  history.AddCapped(std::string(32, 'K'), 1, INT64_MAX);
  EXPECT_EQ(history.Count(std::string(32, 'K')), INT64_MAX);
  ASSERT_TRUE(WritePlayHistory(history));
  // Written back, the file is exactly the one whole record: a 32-byte key without a zero, and no
  // trace of the cut record.
  EXPECT_EQ(ReadBytes(kPlayHistoryPath), record);
}

// Sets a limit on the size of files this process writes (a full disk, as
// far as the writer can tell), and lifts it again.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error instead of ending the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores both the limit and the signal handler that were saved.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A failed write keeps the old file byte for byte and logs a caution.
TEST_F(RecordFiles, FailedWriteKeepsTheOldFile) {
  struct Writer {
    const char* path;
    // Each call gets a new number i, so every write produces contents different from the file
    // before it.
    std::function<bool(int)> write;  // writes different contents per call
  } writers[] = {
      {"save/score.dat",
       [this](int i) {
         FinishRun(Original, 0, 1000 + i, "W");
         context_.best->score = 0;
         return SaveScoreFile(context_);
       }},
      {kReplayPath,
       [this](int i) {
         context_.replaySeed = i;
         context_.finishedInput = InputWithLog({{0, 0}, {i, 1}});
         return SaveReplay(context_, kWhen, nullptr, 0);
       }},
      {kPlayHistoryPath,
       [this](int i) {
         context_.playHistory->AddCapped(kLaunchCountKey, 1, PlayHistoryData::kCountCap);
         context_.playHistory->AddCapped("x" + std::to_string(i), 1, PlayHistoryData::kCountCap);
         return WritePlayHistory(context_);
       }},
  };
  struct Failure {
    const char* what;
    std::function<std::function<void()>(const std::string& path)> cause;  // returns the undo
  } failures[] = {
      {"temporary file cannot be made",
       [](const std::string& path) {
         // A folder at the temporary path keeps the writer from creating its temporary file there;
         // the returned undo removes that folder.
         fs::create_directories(TemporaryPathFor(path));
         return std::function<void()>([path] { fs::remove(TemporaryPathFor(path)); });
       }},
      {"disk full", [](const std::string&) {
         // 16 bytes is below every old file's size (checked further on), so any rewrite must run
         // into the limit.
         auto limit = std::make_shared<FileSizeLimit>(16);
         // The undo owns the limit, so resetting it restores the old limit and signal handler.
         return std::function<void()>([limit]() mutable { limit.reset(); });
       }},
  };
  int call = 0;
  for (const Writer& w : writers) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(w.path) + ": " + f.what);
      ASSERT_TRUE(w.write(++call));
      const Bytes old = ReadBytes(w.path);
      ASSERT_GT(old.size(), 16u);
      kit::test::ClearLoggedLines();
      std::function<void()> undo = f.cause(w.path);
      const bool written = w.write(++call);
      // Undone before the checks, so reading the file and the next write work normally again.
      undo();
      EXPECT_FALSE(written);
      EXPECT_EQ(ReadBytes(w.path), old);
      EXPECT_EQ(CautionLines(), 1);
      // No temporary file is left behind after the failure.
      EXPECT_FALSE(fs::is_regular_file(TemporaryPathFor(w.path)));
      ASSERT_TRUE(w.write(++call));  // and it works again afterwards
      // A later write succeeds and replaces the old contents, so the failure left no lasting
      // effect.
      EXPECT_NE(ReadBytes(w.path), old);
    }
  }
}

}  // namespace
