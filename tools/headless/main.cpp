// tavrinek-headless: plays a new run with scripted buttons or watches a
// replay file, without a window, a sound device or pacing, and prints one
// summary line; or compares two traces.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"
#include "tools/headless/trace_diff.h"

namespace {

// These are the play and watch exit statuses; diff returns DiffTraces' own status unchanged.
constexpr int kEnded = 0;
constexpr int kError = 1;
constexpr int kBadCommandLine = 2;
constexpr int kFrameLimit = 3;

const char kUsage[] =
    "usage:\n"
    "  tavrinek-headless play --mode M --level L --seed S [--input FILE] [--hero REPLAY]\n"
    "                         [--name TEXT | --no-save] [--max-frames N] [--die-at T]\n"
    "                         [--trace FILE] [--dir DIR]\n"
    "  tavrinek-headless watch REPLAY [--speed K] [--max-frames N] [--die-at T] [--trace FILE]\n"
    "                         [--dir DIR]\n"
    "  tavrinek-headless diff TRACE1 TRACE2\n"
    "  tavrinek-headless exercise M FRAMES\n"
    "\n"
    "play    starts a new run of mode M (0-4) and level L (0-2) with the seed S; FILE holds\n"
    "        the held buttons, one line per frame (letters U D L R Z X, or - for none);\n"
    "        --hero (mode 3 only) runs it beside the hero of a replay. At game over the\n"
    "        replay is saved under DIR/replay/ with the name TEXT, or not at all.\n"
    "        --die-at ends the player's life at the end of tick T (a test seam; watch the\n"
    "        replay with the same --die-at).\n"
    "watch   plays a replay file at speed K (-1 half, 0 normal, 1-3 two to four times).\n"
    "diff    names the first tick at which two traces differ and what differs there.\n"
    "exercise prints at least FRAMES lines of keys that move, attack and (in mode 4) enter\n"
    "        the command patterns, as --input reads them.\n"
    "Exit status: 0 the run ended, 3 the frame limit was reached, 2 a bad command line,\n"
    "1 an error; diff: 0 the same, 1 different, 2 a trace that cannot be read.\n";

// Prints the reason and then the whole usage text to stderr, and returns status 2.
int BadCommandLine(const std::string& why) {
  std::fprintf(stderr, "tavrinek-headless: %s\n%s", why.c_str(), kUsage);
  return kBadCommandLine;
}

// Accepts only a whole base-10 integer within [low, high]: empty text, trailing characters ("12x")
// or an out-of-range strtoll result (errno set) fail, and *value is written only on success.
bool ParseInt(const std::string& text, long long low, long long high, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips argv[0], so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return BadCommandLine("no command");
  const std::string& command = args[0];

  // The report is printed whether or not the traces differ, and the status tells which.
  if (command == "diff") {
    if (args.size() != 3) return BadCommandLine("diff takes two trace files");
    std::string report;
    const int status = DiffTraces(args[1], args[2], &report);
    std::printf("%s\n", report.c_str());
    return status;
  }
  if (command == "exercise") {
    long long mode = 0, frames = 0;
    if (args.size() != 3 || !ParseInt(args[1], 0, 4, &mode) ||
        !ParseInt(args[2], 1, 100000000, &frames)) {
      return BadCommandLine("exercise takes a mode (0 to 4) and a number of frames");
    }
    std::fputs(ExerciseScript(static_cast<int32_t>(mode), frames).c_str(), stdout);
    return kEnded;
  }
  if (command != "play" && command != "watch") return BadCommandLine("unknown command " + command);

  HeadlessOptions options;
  options.watch = command == "watch";
  bool haveMode = false, haveLevel = false, haveSeed = false, haveName = false;
  size_t i = 1;
  if (options.watch) {
    // The replay must be the argument right after "watch"; one starting with "--" is taken as a
    // missing replay.
    if (args.size() < 2 || args[1].rfind("--", 0) == 0) return BadCommandLine("watch needs a replay");
    options.replay = args[1];
    i = 2;
  }
  // Every flag except --no-save takes the next argument as its value, and each flag is matched
  // only for its own command, so for example --speed given to play falls through to "unknown
  // option".
  for (; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // In watch, --no-save is not matched here; it then consumes a value and is rejected as an
    // unknown option.
    if (flag == "--no-save" && !options.watch) {
      options.save = false;
      continue;
    }
    // A trailing flag with no value is rejected here, before its name is checked.
    if (i + 1 >= args.size()) return BadCommandLine(flag + " needs a value");
    const std::string& value = args[++i];
    long long number = 0;
    if (flag == "--max-frames") {
      // long long holds at least 64 bits, so INT64_MAX is a valid upper bound.
      if (!ParseInt(value, 0, INT64_MAX, &number)) return BadCommandLine("bad --max-frames");
      options.maxFrames = number;
    } else if (flag == "--die-at") {
      // A --die-at of 0 is rejected, so the earliest tick it can name is tick 1.
      if (!ParseInt(value, 1, INT64_MAX, &number)) return BadCommandLine("bad --die-at");
      options.deathAfterTick = number;
    } else if (flag == "--trace") {
      options.traceFile = value;
    } else if (flag == "--dir") {
      options.dir = value;
    } else if (options.watch && flag == "--speed") {
      if (!ParseInt(value, -1, 3, &number)) return BadCommandLine("--speed is -1 to 3");
      options.speed = static_cast<int32_t>(number);
    } else if (!options.watch && flag == "--mode") {
      if (!ParseInt(value, 0, 4, &number)) return BadCommandLine("--mode is 0 to 4");
      options.mode = static_cast<int32_t>(number);
      haveMode = true;
    } else if (!options.watch && flag == "--level") {
      if (!ParseInt(value, 0, 2, &number)) return BadCommandLine("--level is 0 to 2");
      options.level = static_cast<int32_t>(number);
      haveLevel = true;
    } else if (!options.watch && flag == "--seed") {
      if (!ParseInt(value, 0, 0x7FFFFE, &number)) return BadCommandLine("--seed is 0 to 8388606");
      options.seed = static_cast<int32_t>(number);
      haveSeed = true;
    } else if (!options.watch && flag == "--input") {
      options.inputFile = value;
    } else if (!options.watch && flag == "--hero") {
      options.heroReplay = value;
    } else if (!options.watch && flag == "--name") {
      // size() counts bytes, so the 8-character limit is a limit of 8 bytes.
      if (value.size() > 8) return BadCommandLine("--name is at most 8 characters");
      options.name = value;
      haveName = true;
    } else {
      return BadCommandLine("unknown option " + flag);
    }
  }
  // The checks run after the loop, so the flags may come in any order; mode 3 is the only mode
  // that accepts --hero, as the usage text says.
  if (!options.watch) {
    if (!haveMode || !haveLevel || !haveSeed) return BadCommandLine("play needs --mode, --level and --seed");
    if (haveName && !options.save) return BadCommandLine("--name and --no-save exclude each other");
    if (!options.heroReplay.empty() && options.mode != 3) return BadCommandLine("--hero is for mode 3");
  }

  std::string error;
  const std::optional<HeadlessSummary> summary = RunHeadless(options, &error);
  // On failure only the reason is printed, with status 1; otherwise the summary line is printed,
  // with status 0 if the run ended and 3 if it stopped at --max-frames.
  if (!summary) {
    std::fprintf(stderr, "tavrinek-headless: %s\n", error.c_str());
    return kError;
  }
  std::printf("%s\n", SummaryLine(*summary).c_str());
  return summary->ended ? kEnded : kFrameLimit;
}
