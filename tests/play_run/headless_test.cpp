// The headless driver: a run played with scripted buttons, saved by name
// entry and watched at every speed gives the same ticks, death tick and
// trace; and the program's command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include "archive/sha256.h"
#include "run_world.h"
#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"
#include "tools/headless/trace_diff.h"

namespace fs = std::filesystem;

namespace run_test {
namespace {

struct Played {
  HeadlessSummary summary;
  std::string trace;
};

Played RunTraced(HeadlessOptions options, const std::string& traceFile) {
  options.traceFile = traceFile;
  if (!options.maxFrames) options.maxFrames = 20000;
  std::string error;
  const auto summary = RunHeadless(options, &error);
  EXPECT_TRUE(summary) << error;
  return {summary.value_or(HeadlessSummary{}), traceFile};
}

// Plays the options' run, then watches its saved replay at every speed.
void ExpectWatchedAsPlayed(const HeadlessOptions& play, const std::string& what) {
  SCOPED_TRACE(what);
  const Played played = RunTraced(play, what + ".play.jsonl");
  ASSERT_TRUE(played.summary.ended);
  ASSERT_NE(played.summary.replay, "-");
  ASSERT_GT(played.summary.deathTick, 0);
  EXPECT_EQ(played.summary.deathTick, played.summary.ticks);
  for (int speed = -1; speed <= 3; ++speed) {
    HeadlessOptions watch;
    watch.watch = true;
    watch.replay = played.summary.replay;
    watch.speed = speed;
    watch.deathAfterTick = play.deathAfterTick;
    const Played watched = RunTraced(watch, what + ".watch" + std::to_string(speed) + ".jsonl");
    std::string report;
    EXPECT_EQ(DiffTraces(played.trace, watched.trace, &report), 0) << "speed " << speed << "\n"
                                                                     << report;
    EXPECT_TRUE(watched.summary.ended);
    EXPECT_EQ(watched.summary.ticks, played.summary.ticks) << "speed " << speed;
    EXPECT_EQ(watched.summary.deathTick, played.summary.deathTick) << "speed " << speed;
    EXPECT_EQ(watched.summary.traceHash, played.summary.traceHash) << "speed " << speed;
    EXPECT_EQ(watched.summary.score, played.summary.score) << "speed " << speed;
    EXPECT_EQ(watched.summary.seed, played.summary.seed) << "speed " << speed;
  }
}

// A player that has not died by this tick is made to (the same in play and
// watch), so that every run ends and is saved.
constexpr int64_t kLatestDeath = 700;

TEST(Headless, EveryModePlayedAndWatchedAtEverySpeedTracesAlike) {
  RunWorld world;
  for (int32_t mode = 0; mode <= 4; ++mode) {
    // AirFlow: one round and a mega crush, then the rising pattern, which
    // ends the run 62 frames later unless something else ends it first.
    std::ofstream("input.txt") << ExerciseScript(mode, mode == 4 ? 100 : 3 * 112);
    HeadlessOptions play;
    play.mode = mode;
    play.level = mode % 3;
    play.seed = 1000 + mode;
    play.inputFile = "input.txt";
    play.deathAfterTick = kLatestDeath;
    ExpectWatchedAsPlayed(play, "mode" + std::to_string(mode));
  }
}

// At game over a run that is no new best waits for a decision, Z to leave or
// X to save; the driver makes it even when the script holds those buttons.
TEST(Headless, ARunThatIsNoNewBestEndsAtGameOverWhateverTheScriptHolds) {
  RunWorld world;
  // Z and X held for every frame of the run and its game over.
  std::string script;
  for (int frame = 0; frame < 3000; ++frame) script += "ZX\n";
  std::ofstream("held.txt") << script;
  HeadlessOptions play;
  play.mode = 0;
  play.level = 0;
  play.seed = 77;
  play.inputFile = "held.txt";
  play.deathAfterTick = 30;
  play.maxFrames = 5000;
  std::string error;
  // The first run sets the best time, which the next ones only equal.
  ASSERT_TRUE(RunHeadless(play, &error)) << error;
  for (const bool save : {false, true}) {
    play.save = save;
    const auto summary = RunHeadless(play, &error);
    ASSERT_TRUE(summary) << error;
    EXPECT_TRUE(summary->ended) << (save ? "saved" : "left");
    EXPECT_EQ(summary->replay != "-", save);
  }
}

TEST(Headless, FateRunBesideASavedDeathLabelHeroTracesAlike) {
  RunWorld world;
  std::ofstream("input.txt") << ExerciseScript(1, 3 * 112);
  HeadlessOptions deathLabel;
  deathLabel.mode = 1;
  deathLabel.level = 1;
  deathLabel.seed = 77;
  deathLabel.inputFile = "input.txt";
  deathLabel.deathAfterTick = 300;
  const Played hero = RunTraced(deathLabel, "hero.jsonl");
  ASSERT_NE(hero.summary.replay, "-");
  // The hero's run lasted its death tick; the replay keeps the 51200 start.
  EXPECT_EQ(hero.summary.score, hero.summary.deathTick);

  HeadlessOptions fate;
  fate.mode = 3;
  fate.level = 1;
  fate.seed = 78;
  fate.inputFile = "input.txt";
  fate.heroReplay = hero.summary.replay;
  fate.deathAfterTick = 450;
  ExpectWatchedAsPlayed(fate, "fate");
}

// The draws of each tick of a trace, as their text ("[240,115],[50,7],...").
std::vector<std::string> DrawsByTick(const std::string& traceFile) {
  std::vector<std::string> draws;
  std::ifstream in(traceFile);
  const std::regex key("\"draws\":\\[(.*)\\],\"objects\"");
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    draws.push_back(std::regex_search(line, match, key) ? match[1].str() : "?");
  }
  return draws;
}

TEST(Headless, FormulaSnowDrawsFirstInItsTicks) {
  RunWorld world;
  for (int32_t mode : {0, 2}) {
    HeadlessOptions play;
    play.mode = mode;
    play.seed = 5;
    play.maxFrames = 40;
    RunTraced(play, "snow.jsonl");
    const std::vector<std::string> draws = DrawsByTick("snow.jsonl");
    ASSERT_GE(draws.size(), 31u);
    const std::regex snow("\\[240,[0-9]+\\],\\[50,[0-9]+\\],\\[360,[0-9]+\\].*");
    for (size_t tick = 1; tick <= draws.size(); ++tick) {
      const bool expected = mode == 2 && tick % 30 == 1;
      EXPECT_EQ(std::regex_match(draws[tick - 1], snow), expected)
          << "mode " << mode << " tick " << tick << ": " << draws[tick - 1];
    }
  }
}

// The summary's trace hash is the SHA-256 of the trace file's lines, each
// with its newline, up to the death tick (all of them in a run that is
// stopped alive).
TEST(Headless, TraceHashIsTheDigestOfTheLinesUpToTheDeath) {
  RunWorld world;
  struct Case {
    int32_t mode;
    int64_t frames;
    std::optional<int64_t> deathAfterTick;
  } cases[] = {{2, 150, std::nullopt}, {0, 20000, 333}};
  for (const Case& c : cases) {
    HeadlessOptions play;
    play.mode = c.mode;
    play.seed = 31;
    play.maxFrames = c.frames;
    play.deathAfterTick = c.deathAfterTick;
    const Played played = RunTraced(play, "digest.jsonl");
    const int64_t lines = played.summary.deathTick ? played.summary.deathTick : played.summary.ticks;
    ASSERT_GT(lines, 100);
    std::ifstream in(played.trace);
    std::string text;
    std::string line;
    for (int64_t k = 0; k < lines && std::getline(in, line); ++k) text += line + "\n";
    const archive::Sha256Hash digest = archive::Sha256Digest(text.data(), text.size());
    EXPECT_EQ(played.summary.traceHash, archive::Sha256Text(digest)) << "mode " << c.mode;
  }
}

// The program itself: its output (both streams) and exit status.
std::pair<int, std::string> Program(const std::string& arguments) {
  const std::string command = std::string(TAVRINEK_HEADLESS) + " " + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 512> buffer;
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pipe ? ::pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A copy of the committed data set in `folder`/data whose Radish lacks its
// "Accel" (the file stays valid JSON).
void CopyDataWithoutRadishAccel(const fs::path& folder) {
  const fs::path data = folder / "data";
  fs::create_directories(folder);
  fs::copy(fs::path(TAVRINEK_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  const fs::path file = data / "property" / "enemy_data.json";
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t key = text.find("\"Accel\"", text.find("\"Radish\""));
  ASSERT_NE(key, std::string::npos);
  const size_t lineStart = text.rfind('\n', key) + 1;
  text.erase(lineStart, text.find('\n', key) + 1 - lineStart);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(Headless, CommandLineTable) {
  RunWorld world;
  CopyDataWithoutRadishAccel("refused");
  std::ofstream("bad.txt") << "R\nQ\n";
  std::ofstream("a.jsonl") << "{\"tick\":1,\"counter\":1,\"draws\":[[1,0]]}\n"
                              "{\"tick\":2,\"counter\":2,\"draws\":[[3,1],[2,2]]}\n";
  std::ofstream("b.jsonl") << "{\"tick\":1,\"counter\":1,\"draws\":[[1,0]]}\n"
                              "{\"tick\":2,\"counter\":2,\"draws\":[[3,1],[2,1]]}\n";
  std::ofstream("short.jsonl") << "{\"tick\":1,\"counter\":1,\"draws\":[[1,0]]}\n";
  const std::string summary =
      "mode=2 level=1 seed=5 ticks=30 score=30 death_tick=0 replay=- trace=[0-9a-f]{64}\n";
  struct Case {
    std::string arguments;
    int status;
    std::string output;  // a regular expression for the whole output
  } cases[] = {
      {"", 2, "tavrinek-headless: no command\nusage:[\\s\\S]*"},
      {"fly", 2, "[\\s\\S]*unknown command fly[\\s\\S]*"},
      {"play --mode 0 --level 0", 2, "[\\s\\S]*needs --mode, --level and --seed[\\s\\S]*"},
      {"play --mode 5 --level 0 --seed 1", 2, "[\\s\\S]*--mode is 0 to 4[\\s\\S]*"},
      {"play --mode 0 --level 0 --seed 8388607", 2, "[\\s\\S]*--seed is 0 to 8388606[\\s\\S]*"},
      {"play --mode 0 --level 0 --seed 1 --hero x.rep", 2, "[\\s\\S]*--hero is for mode 3[\\s\\S]*"},
      {"play --mode 0 --level 0 --seed 1 --name ABCDEFGHI", 2, "[\\s\\S]*at most 8[\\s\\S]*"},
      {"watch --speed 1", 2, "[\\s\\S]*watch needs a replay[\\s\\S]*"},
      {"watch x.rep --speed 4", 2, "[\\s\\S]*--speed is -1 to 3[\\s\\S]*"},
      {"play --mode 2 --level 1 --seed 5 --max-frames 30", 3, summary},
      {"play --mode 0 --level 0 --seed 1 --input bad.txt", 1, "[\\s\\S]*bad.txt:2: not a line[\\s\\S]*"},
      {"watch replay/none.rep", 1,
       "tavrinek-headless: Caution!! リプレイファイルが存在しません\n"
       "the replay file [\\s\\S]*none.rep does not open\n"},
      {"play --mode 0 --level 0 --seed 1 --dir nowhere", 1, "tavrinek-headless: no folder nowhere\n"},
      // The game's own text for data it refuses, found when the first Radish comes.
      {"play --mode 0 --level 0 --seed 1 --no-save --max-frames 3000 --dir refused", 1,
       "tavrinek-headless: data/property/enemy_data.json: record \"Radish\", key \"Accel\": "
       "[^\n]*\n"},
      {"play --mode 0 --level 0 --seed 1 --dir replay", 1,
       "tavrinek-headless: the folder replay holds neither data/ nor data.dat\n"},
      {"diff a.jsonl a.jsonl", 0, "same: 2 ticks\n"},
      {"diff a.jsonl b.jsonl", 1,
       "first difference at tick 2:\n  draws\n    a.jsonl: \\[\\[3,1\\],\\[2,2\\]\\]\n"
       "    b.jsonl: \\[\\[3,1\\],\\[2,1\\]\\]\n"},
      {"diff a.jsonl short.jsonl", 1,
       "first difference at tick 2: short.jsonl ends before it; a.jsonl goes on\n"},
      {"diff a.jsonl none.jsonl", 2, "cannot read none.jsonl\n"},
  };
  for (const Case& c : cases) {
    const auto [status, output] = Program(c.arguments);
    EXPECT_EQ(status, c.status) << c.arguments << "\n" << output;
    EXPECT_TRUE(std::regex_match(output, std::regex(c.output))) << c.arguments << "\n" << output;
  }
}

TEST(Headless, TraceLinesHoldTheTickAndTheDraws) {
  RunWorld world;
  const auto [status, output] =
      Program("play --mode 2 --level 0 --seed 9 --max-frames 2 --trace t.jsonl");
  EXPECT_EQ(status, 3) << output;
  std::ifstream in("t.jsonl");
  std::string first;
  std::getline(in, first);
  EXPECT_TRUE(std::regex_match(
      first, std::regex("\\{\"tick\":1,\"counter\":1,\"player\":\\[[-0-9.e]+,[-0-9.e]+\\],"
                        "\"dead\":false,\"enemies\":[0-9]+,\"effects\":[0-9]+,\"ships\":[0-9]+,"
                        "\"draws\":\\[(\\[-?[0-9]+,-?[0-9]+\\],?)*\\],\"objects\":\"[0-9a-f]{16}\"\\}")))
      << first;
}

}  // namespace
}  // namespace run_test
