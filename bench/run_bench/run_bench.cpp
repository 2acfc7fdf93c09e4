// Times two minutes of scripted AirFlow play on the SDL back end (dummy video
// driver, software renderer), everything drawn.
//
//   bench_run <repository root>
//
// Runs are first played with the exercise script on the recording back end
// and saved as replays, one seed after another, until their ticks add up to
// two minutes (the player may die early); then they are watched on the SDL
// back end at normal speed, which repeats each run tick for tick. Every frame
// that runs a tick is timed (the scene's Update: one update and one draw
// pass; the flip that presents the picture is not counted). Prints
//   frame_ms_p50 <n>, frame_ms_p99 <n>, frame_ms_max <n>   wall-clock time
//   cpu_ms_p50 <n>, cpu_ms_p99 <n>, cpu_ms_max <n>
//                 the same frames in the thread's own processor time, which
//                 a busy machine's scheduling does not stretch
//   frames <n>    frames timed
//   runs <n>      runs played
//   live_objects_max <n>  the most objects in the registry after a frame
//   watch_ms <n>  the same runs watched at speed 3 on the recording back end,
//                 start-up of each included
// The goal is frame_ms_p99 at most 1.7 (a tenth of a 60 Hz frame).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kTicks = 2 * 60 * 60;  // two minutes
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

// Saved runs whose ticks add up to kTicks; each lasts at most what is left.
struct SavedRun {
  std::string replay;
  int64_t ticks = 0;
};

std::vector<SavedRun> RecordRuns() {
  std::ofstream("script.txt") << ExerciseScript(AirFlow, kTicks);
  std::vector<SavedRun> runs;
  int64_t total = 0;
  for (int32_t seed = 2468; total < kTicks; ++seed) {
    HeadlessOptions play;
    play.mode = AirFlow;
    play.level = kLevel;
    play.seed = seed;
    play.inputFile = "script.txt";
    play.deathAfterTick = kTicks - total;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_run <repository root>\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const fs::path work =
      fs::temp_directory_path() / ("tavrinek_run_bench_" + std::to_string(getpid()));
  fs::create_directories(work / "save");
  fs::create_directories(work / "replay");
  fs::create_directory_symlink(fs::absolute(argv[1]) / "data", work / "data");
  fs::current_path(work);

  const std::vector<SavedRun> runs = RecordRuns();
  const double watchMs = WatchAtSpeed3Ms(runs);

  kit::InstallBackend(kit::MakeSdlBackend());
  StartGamePlatform();
  GameContext::Instance().fonts.clear();
  LoadGameData();
  std::vector<double> frameMs;
  std::vector<double> cpuMs;
  frameMs.reserve(kTicks);
  cpuMs.reserve(kTicks);
  size_t liveMax = 0;
  for (const SavedRun& run : runs) {
    PrepareRunContext(true, run.replay, AirFlow, kLevel);
    auto scene = std::make_unique<ZorvelScene>();
    int64_t ticks = 0;
    scene->SetTickObserver([&] {
      if (++ticks == run.ticks) scene->GetPlayer()->dead = true;
    });
    while (ticks < run.ticks) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      const bool stay = scene->Update();
      cpuMs.push_back(ThreadCpuMs() - cpuStart);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      size_t live = 0;
      scene->GetRegistry()->ForEachUpdated([&live](const Vamt::ProcObj&) { ++live; });
      liveMax = std::max(liveMax, live);
      if (!stay) break;
      kit::FlipScreen();
    }
  }
  std::printf("frame_ms_p50 %.3f\n", Percentile(frameMs, 0.50));
  std::printf("frame_ms_p99 %.3f\n", Percentile(frameMs, 0.99));
  std::printf("frame_ms_max %.3f\n", Percentile(frameMs, 1.0));
  std::printf("cpu_ms_p50 %.3f\n", Percentile(cpuMs, 0.50));
  std::printf("cpu_ms_p99 %.3f\n", Percentile(cpuMs, 0.99));
  std::printf("cpu_ms_max %.3f\n", Percentile(cpuMs, 1.0));
  std::printf("frames %zu\n", frameMs.size());
  std::printf("runs %zu\n", runs.size());
  std::printf("live_objects_max %zu\n", liveMax);
  std::printf("watch_ms %.1f\n", watchMs);
  kit::EndPlatform();
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return 0;
}
