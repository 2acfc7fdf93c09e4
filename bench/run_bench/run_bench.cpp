// Times the frames of a scripted 2-minute AirFlow run on the SDL back end
// (dummy video driver, software renderer), everything drawn.
//
//   bench_run <repository root>
//
// Nothing can touch the player (the enemies' attack ranges are 0 in the data
// set it runs on). The run is first played with its script on the recording
// back end and
// saved as a replay, then watched on the SDL back end at normal speed (a
// watched run is the scripted run, tick for tick). Prints
//   frame_ms_p50 <n>, frame_ms_p99 <n>, frame_ms_max <n>
//                 the update and draw of one frame (the scene's Update; the
//                 flip, which presents the picture, is not counted)
//   cpu_ms_p50 <n>, cpu_ms_p99 <n>, cpu_ms_max <n>
//                 the same frames in the thread's own processor time, which
//                 a busy machine's scheduling does not stretch
//   frames <n>    frames timed
//   live_objects <n>  objects in the registry at the end
// The goal is frame_ms_p99 at most 1.7 (a tenth of a 60 Hz frame).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "tools/headless/exercise_script.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kTicks = 2 * 60 * 60;  // two minutes

// The data set with every enemy's attack range 0, so that nothing can touch
// the player and the run lasts its two minutes; everything else is the
// committed data, linked.
void MakeUntouchableData(const fs::path& from, const fs::path& to) {
  fs::create_directories(to / "property");
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() != "property") {
      fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    }
  }
  fs::create_symlink(from / "property" / "player_data.json", to / "property" / "player_data.json");
  std::ifstream in(from / "property" / "enemy_data.json");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(to / "property" / "enemy_data.json")
      << std::regex_replace(text, std::regex("\"AttackRange\": *[0-9]+"), "\"AttackRange\": 0");
}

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_run <repository root>\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const fs::path work = fs::temp_directory_path() / ("tavrinek_run_bench_" + std::to_string(getpid()));
  fs::create_directories(work / "save");
  fs::create_directories(work / "replay");
  MakeUntouchableData(fs::absolute(argv[1]) / "data", work / "data");
  fs::current_path(work);
  std::ofstream("script.txt") << ExerciseScript(AirFlow, kTicks);

  // The scripted run, saved.
  HeadlessOptions play;
  play.mode = AirFlow;
  play.level = 2;
  play.seed = 2468;
  play.inputFile = "script.txt";
  play.deathAfterTick = kTicks;
  std::string error;
  const auto played = RunHeadless(play, &error);
  if (!played || played->replay == "-") {
    std::fprintf(stderr, "bench_run: the scripted run was not saved: %s\n", error.c_str());
    return 1;
  }

  // Watched on the SDL back end.
  kit::InstallBackend(kit::MakeSdlBackend());
  StartGamePlatform();
  GameContext::Instance().fonts.clear();
  LoadGameData();
  PrepareRunContext(true, played->replay, AirFlow, 2);
  auto scene = std::make_unique<ZorvelScene>();
  int64_t ticks = 0;
  scene->SetTickObserver([&] {
    if (++ticks == kTicks) scene->GetPlayer()->dead = true;
  });
  std::vector<double> frameMs;
  std::vector<double> cpuMs;
  frameMs.reserve(kTicks + 400);
  cpuMs.reserve(kTicks + 400);
  while (ticks < kTicks) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    const bool stay = scene->Update();
    cpuMs.push_back(ThreadCpuMs() - cpuStart);
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!stay) break;
    kit::FlipScreen();
  }
  size_t live = 0;
  scene->GetRegistry()->ForEachUpdated([&live](const Vamt::ProcObj&) { ++live; });
  std::printf("frame_ms_p50 %.3f\n", Percentile(frameMs, 0.50));
  std::printf("frame_ms_p99 %.3f\n", Percentile(frameMs, 0.99));
  std::printf("frame_ms_max %.3f\n", Percentile(frameMs, 1.0));
  std::printf("cpu_ms_p50 %.3f\n", Percentile(cpuMs, 0.50));
  std::printf("cpu_ms_p99 %.3f\n", Percentile(cpuMs, 0.99));
  std::printf("cpu_ms_max %.3f\n", Percentile(cpuMs, 1.0));
  std::printf("frames %zu\n", frameMs.size());
  std::printf("live_objects %zu\n", live);
  scene.reset();
  kit::EndPlatform();
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return 0;
}
