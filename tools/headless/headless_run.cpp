#include "tools/headless/headless_run.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/frontend/history_keys.h"
#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "game/state/run_seed.h"
#include "game/state/score_file.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/recording_backend.h"
#include "tools/headless/run_trace.h"

namespace fs = std::filesystem;

namespace {

// Below it, a played run is at game over's decision.
constexpr int64_t kDecisionBelow = -640;

std::string Absolute(const std::string& path) {
  return path.empty() ? path : fs::absolute(path).string();
}

// Goes into a folder for the run and back out at the end.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }

 private:
  fs::path previous_;
};

bool ReadScript(const std::string& path, std::vector<int>* frames, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read the input file " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<int> bits = ParseHeldButtons(line);
    if (!bits) {
      *error = path + ":" + std::to_string(number) + ": not a line of held buttons: " + line;
      return false;
    }
    frames->push_back(*bits);
  }
  return true;
}

}  // namespace

kit::test::RecordingBackend& StartHeadlessGame() {
  kit::test::RecordingBackend& backend = kit::test::UseRecordingBackend();
  kit::InstallCallLog(nullptr);
  kit::StartPlatform();
  kit::SetArchiveExtension("dat");
  GameContext& context = GameContext::Instance();
  context.fonts.clear();
  LoadGameData();
  LoadScoreTable(context);
  return backend;
}

namespace {

// A date and time whose replay file name is not taken yet, so that runs in
// one folder never replace each other's replays.
kit::DateTime FreeReplayTime() {
  std::time_t now = std::time(nullptr);
  for (;; ++now) {
    std::tm local{};
    localtime_r(&now, &local);
    const kit::DateTime when{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
    if (!fs::exists(ReplayFilePath(when))) return when;
  }
}

}  // namespace

void PrepareRunContext(bool watch, const std::string& replayPath, int32_t mode, int32_t level) {
  GameContext& context = GameContext::Instance();
  context.isReplay = watch;
  context.heroReplay = watch ? mode == Fate : !replayPath.empty();
  context.replayPath = replayPath;
  context.current->mode = mode;
  context.current->level = level;
  context.current->score = 0;
  context.result->score = 0;
  context.best->score = IsGameMode(mode) && IsLevel(level)
                            ? context.scoreTable[ScoreTableIndex(mode, level)]->score
                            : 0;
  // A run that starts is counted under its mode's key, as the title and the
  // hero choice count it.
  if (!watch && IsGameMode(mode) && context.playHistory) {
    context.playHistory->AddCapped(kModePlayCountKeys[mode], 1, PlayHistoryData::kCountCap);
  }
}

std::optional<int> ParseHeldButtons(const std::string& line) {
  int bits = 0;
  for (char c : line) {
    switch (c) {
      case 'U': bits |= kit::kPadUp; break;
      case 'D': bits |= kit::kPadDown; break;
      case 'L': bits |= kit::kPadLeft; break;
      case 'R': bits |= kit::kPadRight; break;
      case 'Z': bits |= kit::kPadZ; break;
      case 'X': bits |= kit::kPadX; break;
      case '-': break;
      default: return std::nullopt;
    }
  }
  return bits;
}

std::string SummaryLine(const HeadlessSummary& s) {
  char line[512];
  std::snprintf(line, sizeof line,
                "mode=%d level=%d seed=%" PRId64 " ticks=%" PRId64 " score=%" PRId64
                " death_tick=%" PRId64 " replay=%s trace=%s",
                s.mode, s.level, s.seed, s.ticks, s.score, s.deathTick, s.replay.c_str(),
                s.traceHash.c_str());
  return line;
}

namespace {

// RunHeadless without its guard against data that the game refuses.
std::optional<HeadlessSummary> PlayOrWatch(const HeadlessOptions& given, std::string* error) {
  HeadlessOptions options = given;
  options.inputFile = Absolute(options.inputFile);
  options.heroReplay = Absolute(options.heroReplay);
  options.replay = Absolute(options.replay);
  options.traceFile = Absolute(options.traceFile);

  std::vector<int> script;
  if (!options.inputFile.empty() && !ReadScript(options.inputFile, &script, error)) {
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, &std::fclose);
  if (!options.traceFile.empty()) {
    traceFile.reset(std::fopen(options.traceFile.c_str(), "w"));
    if (!traceFile) {
      *error = "cannot write the trace file " + options.traceFile;
      return std::nullopt;
    }
  }

  std::error_code ignored;
  if (!fs::is_directory(options.dir, ignored)) {
    *error = "no folder " + options.dir;
    return std::nullopt;
  }
  if (!fs::exists(fs::path(options.dir) / "data", ignored) &&
      !fs::exists(fs::path(options.dir) / "data.dat", ignored)) {
    *error = "the folder " + options.dir + " holds neither data/ nor data.dat";
    return std::nullopt;
  }
  const WorkingFolder folder(options.dir);
  kit::test::RecordingBackend& backend = StartHeadlessGame();
  GameContext& context = GameContext::Instance();

  HeadlessSummary summary;
  summary.mode = options.mode;
  summary.level = options.level;
  summary.seed = options.seed;
  if (options.watch) {
    const std::optional<ReplayFileContents> contents =
        ParseReplayFile(context, options.replay, false);
    if (contents && contents->headerComplete) {
      summary.mode = contents->record.mode;
      summary.level = contents->record.level;
      summary.seed = contents->seed;
    }
    summary.replay = options.replay;
    // The speed keys, one press every second frame from the second on.
    const int presses = options.speed < 0 ? -options.speed : options.speed;
    for (int k = 0; k < presses; ++k) {
      backend.SetPadAt(1 + 2 * k, options.speed < 0 ? kit::kPadX : kit::kPadZ);
    }
  } else {
    ForceRunSeed(options.seed);
    for (size_t frame = 0; frame < script.size(); ++frame) {
      backend.SetPadFrom(static_cast<int>(frame), script[frame]);
    }
    backend.SetPadFrom(static_cast<int>(script.size()), 0);
    // Name entry: the name and Enter, or Esc for a run that is not saved.
    backend.QueueTextInput(options.name, options.save ? 0 : 2);
  }
  // A damaged record runs as the first mode and level.
  const int32_t mode = IsGameMode(summary.mode) ? summary.mode : Original;
  PrepareRunContext(options.watch, options.watch ? options.replay : options.heroReplay, mode,
                    IsLevel(summary.level) ? summary.level : 0);
  const kit::DateTime saveTime = FreeReplayTime();
  backend.SetDateTime(saveTime);
  const std::string savePath = ReplayFilePath(saveTime);

  RunTrace trace(traceFile.get());
  auto scene = std::make_unique<ZorvelScene>();
  ForceRunSeed(std::nullopt);
  if (scene->IsReplayFileMissing()) {
    const auto& logged = kit::test::LoggedLines();
    *error = (logged.empty() ? std::string() : logged.back()) + "the replay file " +
             (options.watch ? options.replay : options.heroReplay) + " does not open";
    return std::nullopt;
  }
  if (!options.watch) summary.seed = scene->Seed();
  scene->SetTickObserver([&trace, &scene, &options] {
    Player& player = *scene->GetPlayer();
    if (options.deathAfterTick && trace.Ticks() + 1 == *options.deathAfterTick) player.dead = true;
    trace.OnTick(*scene);
  });
  trace.StartTicks();

  int64_t frames = 0;
  while (!options.maxFrames || frames < *options.maxFrames) {
    const bool stay = scene->Update();
    ++frames;
    if (!stay) {
      summary.ended = true;
      break;
    }
    if (!options.watch && scene->IsGameOverStarted() && scene->CountDown() < kDecisionBelow) {
      // The decision: X to save (name entry follows), Z to leave. The game
      // takes a new press, so the button is released every other frame (in
      // place of whatever the script holds), else a script that holds it
      // would keep the run waiting for ever.
      const bool press = backend.Flips() % 2 == 0;
      backend.SetPadAt(backend.Flips() + 1, press ? (options.save ? kit::kPadX : kit::kPadZ) : 0);
    }
    kit::FlipScreen();
  }

  summary.ticks = trace.Ticks();
  summary.deathTick = trace.DeathTick();
  summary.traceHash = trace.Hash();
  summary.score = DisplayScore(trace.Counter(), mode);
  if (!options.watch && fs::exists(savePath)) summary.replay = fs::absolute(savePath).string();
  scene.reset();
  return summary;
}

}  // namespace

std::optional<HeadlessSummary> RunHeadless(const HeadlessOptions& options, std::string* error) {
  // The game's data is outside input: a property file that lacks a key, say,
  // is found only when the first object that reads it is made, deep in a
  // frame. Such an error ends the run here with the game's text, as the game
  // itself ends on it, instead of ending the program.
  try {
    return PlayOrWatch(options, error);
  } catch (const std::exception& e) {
    *error = e.what();
    return std::nullopt;
  }
}
