// Times runs on the SDL back end (dummy video driver, software renderer),
// everything drawn: two minutes of scripted AirFlow, ten minutes of Formula
// in a data folder where nothing can touch the player, who stands still (so
// the enemies never knocked away gather in thousands), and ten minutes of
// scripted Original, all at level 2.
//
//   bench_run <repository root> [part of a title]
//
// With a second argument only the runs whose title contains it are made.
//
// Runs are first played (with the exercise script) on the recording back end
// and saved as replays, one seed after another, until their ticks add up to
// the span (the player may die early); then they are watched on the SDL
// back end at normal speed, which repeats each run tick for tick. Every frame
// that runs a tick is timed (the scene's Update: one update and one draw
// pass; the flip that presents the picture is not counted): all of the
// AirFlow ones, those of the last minute of the ten-minute runs. Prints, for
// each kind of run, after a "== title ==" line:
//   frame_ms_p50 <n>, frame_ms_p99 <n>, frame_ms_max <n>   wall-clock time
//   cpu_ms_p50 <n>, cpu_ms_p99 <n>, cpu_ms_max <n>
//                 the same frames in the thread's own processor time, which
//                 a busy machine's scheduling does not stretch
//   frames <n>    frames timed
//   runs <n>      runs played
//   live_objects_max <n>, live_objects_last <n>
//                 the most objects in the registry after a timed frame, and
//                 after the last one
//   watch_ms <n>  the same runs watched at speed 3 on the recording back end,
//                 start-up of each included, with the driver's trace (a hash
//                 of every live object every tick)
// The goals: frame_ms_p99 at most 1.7 (a tenth of a 60 Hz frame) and
// frame_ms_max under 16.7 in every run; watch_ms at most 1000 for the AirFlow
// and Original runs. The Formula run's watch_ms, whose trace hashes some
// 12,000 gathered enemies every tick, is a stress figure with no goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/player/player.h"
#include <picojson.h>
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kMinute = 60 * 60;
constexpr int32_t kLevel = 2;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
  return values[index];
}

// One benchmarked kind of run: a mode played for a span of ticks in a
// working folder, with only the frames of its last `timedTicks` counted.
struct Scenario {
  const char* title;
  int32_t mode;
  int64_t ticks;
  int64_t timedTicks;
  fs::path folder;
  bool scripted = true;  // else the player is left standing
};

// Saved runs whose ticks add up to the scenario's; each lasts at most what
// is left.
struct SavedRun {
  std::string replay;
  int64_t ticks = 0;
};

std::vector<SavedRun> RecordRuns(const Scenario& scenario) {
  std::ofstream("script.txt") << (scenario.scripted ? ExerciseScript(scenario.mode, scenario.ticks)
                                                    : std::string());
  std::vector<SavedRun> runs;
  int64_t total = 0;
  for (int32_t seed = 2468; total < scenario.ticks; ++seed) {
    HeadlessOptions play;
    play.mode = scenario.mode;
    play.level = kLevel;
    play.seed = seed;
    play.inputFile = "script.txt";
    play.deathAfterTick = scenario.ticks - total;
    std::string error;
    const auto played = RunHeadless(play, &error);
    if (!played || played->replay == "-") {
      std::fprintf(stderr, "bench_run: a scripted run was not saved: %s\n", error.c_str());
      std::exit(1);
    }
    runs.push_back({played->replay, played->ticks});
    total += played->ticks;
  }
  return runs;
}

// The recorded runs watched at speed 3 on the recording back end, as the
// driver verifies a replay.
double WatchAtSpeed3Ms(const std::vector<SavedRun>& runs) {
  const auto start = std::chrono::steady_clock::now();
  for (const SavedRun& run : runs) {
    HeadlessOptions watch;
    watch.watch = true;
    watch.replay = run.replay;
    watch.speed = 3;
    watch.deathAfterTick = run.ticks;
    std::string error;
    if (!RunHeadless(watch, &error)) {
      std::fprintf(stderr, "bench_run: %s\n", error.c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

size_t LiveObjects(const ZorvelScene& scene) {
  size_t live = 0;
  scene.GetRegistry()->ForEachUpdated([&live](const Vamt::ProcObj&) { ++live; });
  return live;
}

// Watches the runs on the SDL back end at normal speed and prints the times
// of the frames in the last `timedTicks` ticks of the scenario.
void TimeOnSdl(const Scenario& scenario, const std::vector<SavedRun>& runs, double watchMs) {
  fs::current_path(scenario.folder);
  LoadGameData();
  std::vector<double> frameMs;
  std::vector<double> cpuMs;
  frameMs.reserve(scenario.timedTicks);
  cpuMs.reserve(scenario.timedTicks);
  size_t liveMax = 0;
  size_t liveLast = 0;
  int64_t tick = 0;  // over all the runs
  for (const SavedRun& run : runs) {
    PrepareRunContext(true, run.replay, scenario.mode, kLevel);
    auto scene = std::make_unique<ZorvelScene>();
    int64_t ticks = 0;
    scene->SetTickObserver([&] {
      if (++ticks == run.ticks) scene->GetPlayer()->dead = true;
    });
    while (ticks < run.ticks) {
      const bool timed = tick >= scenario.ticks - scenario.timedTicks;
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      const int64_t before = ticks;
      const bool stay = scene->Update();
      if (timed && ticks != before) {
        cpuMs.push_back(ThreadCpuMs() - cpuStart);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        liveLast = LiveObjects(*scene);
        liveMax = std::max(liveMax, liveLast);
      }
      tick += ticks - before;
      if (!stay) break;
      kit::FlipScreen();
    }
  }
  std::printf("== %s ==\n", scenario.title);
  std::printf("frame_ms_p50 %.3f\n", Percentile(frameMs, 0.50));
  std::printf("frame_ms_p99 %.3f\n", Percentile(frameMs, 0.99));
  std::printf("frame_ms_max %.3f\n", Percentile(frameMs, 1.0));
  std::printf("cpu_ms_p50 %.3f\n", Percentile(cpuMs, 0.50));
  std::printf("cpu_ms_p99 %.3f\n", Percentile(cpuMs, 0.99));
  std::printf("cpu_ms_max %.3f\n", Percentile(cpuMs, 1.0));
  std::printf("frames %zu\n", frameMs.size());
  std::printf("runs %zu\n", runs.size());
  std::printf("live_objects_max %zu\n", liveMax);
  std::printf("live_objects_last %zu\n", liveLast);
  std::printf("watch_ms %.1f\n", watchMs);
  std::fflush(stdout);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data folder in which nothing can touch the player: every enemy's
// "AttackRange" is minus the player's "HitRange" (their sum is 0, so the
// attack check never finds contact) and every ship of the map is flat. The
// pictures and sounds are the shipped ones.
void WriteHarmlessData(const fs::path& shipped, const fs::path& data) {
  fs::create_directories(data / "property");
  fs::create_directories(data / "stage");
  fs::create_directory_symlink(shipped / "graph", data / "graph");
  fs::create_directory_symlink(shipped / "sound", data / "sound");
  const std::string players = ReadFile(shipped / "property" / "player_data.json");
  picojson::value playerRoot;
  picojson::parse(playerRoot, players);
  const double hitRange = playerRoot.get("Player").get("HitRange").get<double>();
  picojson::value enemyRoot;
  picojson::parse(enemyRoot, ReadFile(shipped / "property" / "enemy_data.json"));
  for (auto& [kind, record] : enemyRoot.get<picojson::object>()) {
    record.get<picojson::object>()["AttackRange"] = picojson::value(-hitRange);
  }
  std::ofstream(data / "property" / "player_data.json", std::ios::binary) << players;
  std::ofstream(data / "property" / "enemy_data.json", std::ios::binary) << enemyRoot.serialize();
  std::string map = "all flat\n<map_start>\n32\n";
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column) map += column ? " 1,0" : "1,0";
    map += "\n";
  }
  map += "<end>\n";
  std::ofstream(data / "stage" / "map_origin.txt", std::ios::binary) << map;
}

void MakeWorkFolder(const fs::path& folder) {
  fs::create_directories(folder / "save");
  fs::create_directories(folder / "replay");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bench_run <repository root> [part of a title]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const fs::path shipped = fs::absolute(argv[1]) / "data";
  const fs::path work =
      fs::temp_directory_path() / ("tavrinek_run_bench_" + std::to_string(getpid()));
  std::vector<Scenario> scenarios = {
      {"AirFlow level 2, 2 minutes", AirFlow, 2 * kMinute, 2 * kMinute, work / "airflow"},
      // Left standing, the player is carried by the ships for the whole run.
      {"Formula level 2, 10 minutes, nothing touches the player", Formula, 10 * kMinute, kMinute,
       work / "formula", false},
      {"Original level 2, 10 minutes", Original, 10 * kMinute, kMinute, work / "original"},
  };
  for (const Scenario& scenario : scenarios) MakeWorkFolder(scenario.folder);
  fs::create_directory_symlink(shipped, scenarios[0].folder / "data");
  WriteHarmlessData(shipped, scenarios[1].folder / "data");
  fs::create_directory_symlink(shipped, scenarios[2].folder / "data");
  if (argc == 3) {
    const std::string wanted = argv[2];
    std::erase_if(scenarios, [&wanted](const Scenario& s) {
      return std::string(s.title).find(wanted) == std::string::npos;
    });
  }

  // Everything is recorded and watched on the recording back end first.
  std::vector<std::vector<SavedRun>> runs;
  std::vector<double> watchMs;
  for (const Scenario& scenario : scenarios) {
    fs::current_path(scenario.folder);
    runs.push_back(RecordRuns(scenario));
    watchMs.push_back(WatchAtSpeed3Ms(runs.back()));
  }

  kit::InstallBackend(kit::MakeSdlBackend());
  StartGamePlatform();
  GameContext::Instance().fonts.clear();
  for (size_t i = 0; i < scenarios.size(); ++i) TimeOnSdl(scenarios[i], runs[i], watchMs[i]);
  kit::EndPlatform();
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return 0;
}
