/*
 * Builds the world that the run tests play in. The constructor links the source tree's data folder
 * into the working folder, makes save/ and replay/, turns off the log file and starts the headless
 * game with the call log installed. NewRun, HeroRun and Watch each drop any old scene and prepare
 * the shared context. MakeScene then builds the scene and hooks its tick counter, and Frame and
 * RunToEnd drive it. SavedRun plays a whole run through the headless driver and starts the game
 * again. The destructor resets the seed and replay fields that a test leaves in the process-wide
 * context.
 */
#include "run_world.h"

#include <filesystem>

#include "framework/draw_control.h"
#include "game/play/player/player.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "game/state/run_seed.h"
#include "kit/log.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace run_test {

RunWorld::RunWorld() {
  fs::create_directory_symlink(fs::path(TAVRINEK_SOURCE_DIR) / "data", "data");
  fs::create_directory("save");
  fs::create_directory("replay");
  kit::test::SetLogFileEnabled(false);
  Start();
}

RunWorld::~RunWorld() {
  // The scene is released first so its teardown runs while the context still holds the run's
  // state; after that the fields are reset for the next test in the same process.
  scene.reset();
  ForceRunSeed(std::nullopt);
  GameContext& context = GameContext::Instance();
  context.isReplay = false;
  context.heroReplay = false;
  context.replayPath.clear();
  context.finishedInput.reset();
  kit::InstallCallLog(nullptr);
}

void RunWorld::Start() {
  backend_ = &StartHeadlessGame();
  kit::test::ClearLoggedLines();
  calls.Clear();
  kit::InstallCallLog(&calls);
}

// Each of these first lets go of the last scene, whose end clears the
// context's replay flags, as the frame loop has done long before a new run.
void RunWorld::NewRun(int32_t mode, int32_t level, int32_t seed) {
  scene.reset();
  PrepareRunContext(false, "", mode, level);
  ForceRunSeed(seed);
}

void RunWorld::HeroRun(int32_t level, const std::string& heroReplay, int32_t seed) {
  scene.reset();
  PrepareRunContext(false, heroReplay, 3, level);
  ForceRunSeed(seed);
}

void RunWorld::Watch(const std::string& replay) {
  scene.reset();
  ForceRunSeed(std::nullopt);
  GameContext& context = GameContext::Instance();
  const auto contents = ParseReplayFile(context, replay, false);
  // A file that fails to parse still prepares a replay context, with mode 0 and level 0.
  const int32_t mode = contents ? contents->record.mode : 0;
  const int32_t level = contents ? contents->record.level : 0;
  PrepareRunContext(true, replay, mode, level);
}

ZorvelScene& RunWorld::MakeScene() {
  scene = std::make_unique<ZorvelScene>();
  ticks = 0;
  scene->SetTickObserver([this] {
    ++ticks;
    // Ticks count from 1, so the default dieAfterTick of 0 never matches and the player is never
    // marked.
    if (ticks == dieAfterTick) scene->GetPlayer()->dead = true;
  });
  return *scene;
}

bool RunWorld::Frame() {
  const bool stay = scene->Update();
  kit::FlipScreen();
  return stay;
}

int RunWorld::RunToEnd(int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (!Frame()) return frame;
  }
  return limit;
}

RunWorld::Saved RunWorld::SavedRun(int32_t mode, int32_t level, int64_t latestDeath,
                                   int32_t seed, const std::string& hero) {
  scene.reset();
  HeadlessOptions options;
  options.mode = mode;
  options.level = level;
  options.seed = seed;
  options.heroReplay = hero;
  options.name = "ABC";
  options.deathAfterTick = latestDeath;
  options.maxFrames = latestDeath + 1000;
  std::string error;
  const auto summary = RunHeadless(options, &error);
  // Start runs before the error check, so the game is started again whether or not the headless
  // run succeeded.
  Start();
  if (!summary) return {"(" + error + ")", 0};
  return {summary->replay, summary->deathTick};
}

size_t CountCalls(const kit::CallLog& log, const std::string& name) {
  size_t count = 0;
  for (const kit::Call& call : log.Calls()) count += call.name == name;
  return count;
}

}  // namespace run_test
