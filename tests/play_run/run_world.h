// A working folder with the committed data set, save/ and replay/, the game
// started on the recording back end, and helpers that make and run the run's
// scene frame by frame as the frame loop does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/play/run/zorvel_scene.h"
#include "kit/call_log.h"
#include "kit/recording_backend.h"
#include "support/temp_dir.h"

namespace run_test {

class RunWorld {
 public:
  RunWorld();
  ~RunWorld();

  // The context of a new run (with a forced seed) or of a watched replay;
  // the scene is not made yet.
  void NewRun(int32_t mode, int32_t level, int32_t seed = 1234);
  void HeroRun(int32_t level, const std::string& heroReplay, int32_t seed = 1234);
  void Watch(const std::string& replay);

  // Makes the scene and counts its ticks.
  ZorvelScene& MakeScene();
  // One frame: the scene's Update, then the flip. The Update's result.
  bool Frame();
  // Frames until the scene hands over or `limit` frames have run; the
  // number of frames run.
  int RunToEnd(int limit);

  // Plays a run (through the headless driver) whose player dies at the end
  // of tick `latestDeath` unless it died before, and saves it by name entry
  // as "ABC". The game is started again afresh afterwards.
  struct Saved {
    std::string replay;
    int64_t ticks = 0;  // the run's length: its death tick
  };
  Saved SavedRun(int32_t mode, int32_t level, int64_t latestDeath, int32_t seed,
                 const std::string& hero = "");

  kit::test::RecordingBackend& Backend() { return *backend_; }
  // Starts the game afresh in the same folder (the score table read again).
  void Restart() { Start(); }

  kit::CallLog calls;
  std::unique_ptr<ZorvelScene> scene;
  int64_t ticks = 0;
  // The player is marked dead at the end of this tick (0: never).
  int64_t dieAfterTick = 0;

 private:
  void Start();

  test_support::ScopedTempDir dir_{true};
  kit::test::RecordingBackend* backend_ = nullptr;
};

// Calls of the given kit function since the log was last cleared.
size_t CountCalls(const kit::CallLog& log, const std::string& name);

}  // namespace run_test
