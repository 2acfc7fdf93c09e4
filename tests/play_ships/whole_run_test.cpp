// Whole runs of the run's scene, started as the game starts them: on damaged
// stage maps each runs until its player dies and hands over after game over;
// the first tick of a run draws only what the spawn schedules draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/play/player/player.h"
#include "game/play/run/zorvel_scene.h"
#include "game/state/game_context.h"
#include "game/state/run_seed.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "ships_world.h"
#include "support/temp_dir.h"
#include "tools/headless/headless_run.h"

namespace fs = std::filesystem;

namespace {

// A working folder with the shipped pictures, sounds and properties and its
// own stage map (none when `map` is null).
class RunFolder {
 public:
  explicit RunFolder(const std::string* map) {
    const fs::path shipped = fs::path(TAVRINEK_SOURCE_DIR) / "data";
    for (const char* folder : {"graph", "sound", "property"}) {
      fs::create_directories("data");
      fs::create_directory_symlink(shipped / folder, fs::path("data") / folder);
    }
    fs::create_directories("data/stage");
    if (map) std::ofstream("data/stage/map_origin.txt", std::ios::binary) << *map;
    fs::create_directory("save");
    fs::create_directory("replay");
    kit::test::SetLogFileEnabled(false);
    StartHeadlessGame();
    kit::test::ClearLoggedLines();
    kit::InstallCallLog(&calls);
  }
  ~RunFolder() {
    scene.reset();
    ForceRunSeed(std::nullopt);
    kit::InstallCallLog(nullptr);
    kit::EndPlatform();
  }

  ZorvelScene& NewRun(int32_t mode, int32_t level) {
    PrepareRunContext(false, "", mode, level);
    ForceRunSeed(1234);
    scene = std::make_unique<ZorvelScene>();
    return *scene;
  }

  test_support::ScopedTempDir dir{true};
  kit::CallLog calls;
  std::unique_ptr<ZorvelScene> scene;
};

struct DamagedMap {
  const char* name;
  std::string text;
};

const DamagedMap kDamagedMaps[] = {
    {"NoEnd", "<map_start> 3 1,0 2,0 3,0"},
    {"CountLargerThanTheLines", "<map_start> 40 1,0 2,0 3,0 <end>"},
    {"HugeToken", "<map_start> 2 1,0 " + std::string(100000, '2') + " <end>"},
    {"NonNumericCount", "<map_start> x 1,0 <end>"},
    {"Empty", ""},
    {"BinaryNoise", ships_test::NoiseBytes(8192)},
};

class RunOnADamagedMap : public ::testing::TestWithParam<DamagedMap> {};

TEST_P(RunOnADamagedMap, StartsAndEnds) {
  RunFolder folder(&GetParam().text);
  ZorvelScene& scene = folder.NewRun(0, 2);
  int frames = 0;
  bool stayed = true;
  for (; frames < 20000 && stayed; ++frames) {
    // Ends the run if the enemies have not by then.
    if (frames == 3000) scene.GetPlayer()->dead = true;
    stayed = scene.Update();
    kit::FlipScreen();
  }
  EXPECT_FALSE(stayed);
  EXPECT_TRUE(scene.IsFinished());
}

INSTANTIATE_TEST_SUITE_P(Maps, RunOnADamagedMap, ::testing::ValuesIn(kDamagedMaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeRun, TheFirstTickOfALevel0RunDrawsOneNumber) {
  const std::string map = "<map_start> 1 1,0 <end>";
  RunFolder folder(&map);
  ZorvelScene& scene = folder.NewRun(0, 0);
  folder.calls.Clear();
  ASSERT_TRUE(scene.Update());
  std::vector<std::string> draws;
  for (const kit::Call& call : folder.calls.Calls()) {
    if (call.name == "PlatformRandom") draws.push_back(call.ToString());
  }
  EXPECT_EQ(draws, std::vector<std::string>{"PlatformRandom(440)"});
}

TEST(WholeRun, WithoutAMapTheRunWarnsAndGoesOnOnTheStartingShips) {
  RunFolder folder(nullptr);
  ZorvelScene& scene = folder.NewRun(0, 0);
  EXPECT_EQ(kit::test::LoggedLines(),
            std::vector<std::string>{"Caution!! map_origin.txtが見つかりません。\n"});
  for (int frame = 0; frame < 300; ++frame) ASSERT_TRUE(scene.Update());
  // The player stands on the starting ships, which have drifted 600 pixels.
  EXPECT_FALSE(scene.GetPlayer()->dead);
}

}  // namespace
