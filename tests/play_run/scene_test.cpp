// The run's scene: what each mode builds, the seed, the replay reading, the
// replay speeds and the hand-overs.
#include <gtest/gtest.h>

#include <typeinfo>

#include "framework/mersenne_twister.h"
#include "game/frontend/replay_select.h"
#include "framework/sound_control.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "game/play/display/main_frame_object.h"
#include "game/play/player/hero_player.h"
#include "game/play/player/player_manage.h"
#include "game/play/run/mediator.h"
#include "game/play/ships/ship_manage.h"
#include "game/state/game_context.h"
#include "game/state/replay_file.h"
#include "kit/log.h"
#include "run_world.h"

namespace run_test {
namespace {

// Every test reads the one shared game context through this helper.
GameContext& Context() { return GameContext::Instance(); }

// Visits each object the registry updates and reports whether any of them is the arranged-A
// background.
bool HasFormulaBackground(const ZorvelScene& scene) {
  bool found = false;
  scene.GetRegistry()->ForEachUpdated([&found](const Vamt::ProcObj& object) {
    found |= dynamic_cast<const BackGroundObjectArrangeA*>(&object) != nullptr;
  });
  return found;
}

TEST(RunScene, EachModeBuildsItsWorld) {
  // One row per mode; -1 in loopPoint or volume means the matching kit call must not happen at
  // all. The counter is 1 after one tick in most modes, but 51201 in modes 1 and 3, which is 51200
  // plus that tick; the hero-run test's 51200 + ticks follows the same rule.
  struct Case {
    int32_t mode;
    const char* music;
    int loopPoint;  // -1: not set
    int volume;     // -1: not set
    size_t ships;
    size_t players;
    size_t commands;
    bool formulaBackground;
    int32_t counterAfterFirstTick;
  } cases[] = {
      {0, "bgm_main.ogg", 6000, 180, 7, 1, 0, false, 1},
      {1, "bgm_main.ogg", 6000, 180, 7, 1, 0, false, 51201},
      {2, "bgm_arrangeA.ogg", 11294, -1, 7, 1, 0, true, 1},
      {3, "bgm_arrangeB.wav", -1, -1, 7, 2, 0, false, 51201},
      {4, "bgm_arrangeC.wav", 21370, 220, 0, 1, 9, false, 1},
      // Any other number runs as Original.
      {7, "bgm_main.ogg", 6000, 180, 7, 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RunWorld world;
    world.NewRun(c.mode, 0);
    ZorvelScene& scene = world.MakeScene();
    const int music = Context().sound->bgmHandles.at(c.music);
    EXPECT_EQ(scene.MusicKey(), c.music);
    EXPECT_EQ(CountCalls(world.calls, "SetSoundLoopPoint"), c.loopPoint == -1 ? 0u : 1u);
    if (c.loopPoint != -1) {
      EXPECT_EQ(world.Backend().LoopPointOf(music), c.loopPoint);
    }
    if (c.volume != -1) {
      EXPECT_EQ(world.Backend().VolumeOf(music), c.volume);
    }
    EXPECT_EQ(CountCalls(world.calls, "SetSoundVolume"), c.volume == -1 ? 0u : 1u);

    Mediator& mediator = *scene.GetMediator();
    EXPECT_EQ(mediator.GetShipList().size(), c.ships);
    // Only mode 4 builds no ship manager, which matches its count of zero ships.
    EXPECT_EQ(mediator.shipManage.expired(), c.mode == 4);
    EXPECT_FALSE(mediator.playerManage.expired());
    EXPECT_FALSE(mediator.enemyManage.expired());
    EXPECT_FALSE(mediator.effectManage.expired());
    ASSERT_EQ(mediator.GetPlayerList().size(), c.players);
    EXPECT_EQ(mediator.GetPlayerList().front(), scene.GetPlayer());
    if (c.players == 2) {
      EXPECT_EQ(mediator.GetPlayerList().back(), scene.GetHero());
    }
    EXPECT_EQ(scene.GetMainInput()->commands.size(), c.commands);
    EXPECT_EQ(scene.GetMainInput()->history.size(), c.commands ? 60u : 0u);
    EXPECT_EQ(HasFormulaBackground(scene), c.formulaBackground);
    EXPECT_EQ(scene.GetPlayer()->position, Vamt::Vect<double>(320, 240));

    // Nothing plays before the first frame; the first frame starts the music.
    EXPECT_EQ(world.Backend().PlayCountOf(music), 0);
    // The first frame runs exactly one tick and is the first to play the music, so the play count
    // goes from 0 to 1 here.
    EXPECT_TRUE(world.Frame());
    EXPECT_EQ(world.ticks, 1);
    EXPECT_EQ(Context().current->score, c.counterAfterFirstTick);
    EXPECT_EQ(world.Backend().PlayCountOf(music), 1);
  }
}

TEST(RunScene, AirFlowCommandsInTableOrder) {
  RunWorld world;
  world.NewRun(4, 1);
  ZorvelScene& scene = world.MakeScene();
  const auto& commands = scene.GetMainInput()->commands;
  ASSERT_EQ(commands.size(), 9u);
  // "139713Z", "317931Z" and "13213Z": the keypad digits' masks, then Z.
  EXPECT_EQ(commands[0].masks, (std::vector<int32_t>{3, 5, 12, 10, 3, 5, 16}));
  // The first command allows 60 frames for its seven inputs; the shorter last command allows 30.
  EXPECT_EQ(commands[0].window, 60);
  EXPECT_EQ(commands[7].masks, (std::vector<int32_t>{5, 3, 10, 12, 5, 3, 16}));
  EXPECT_EQ(commands[8].masks, (std::vector<int32_t>{3, 5, 1, 3, 5, 16}));
  EXPECT_EQ(commands[8].window, 30);
}

TEST(RunScene, NewRunSeedsTheKitFirstAndKeepsTheSeed) {
  RunWorld world;
  world.NewRun(0, 0, 777);
  ZorvelScene& scene = world.MakeScene();
  EXPECT_EQ(scene.Seed(), 777);
  const auto seeds = world.calls.Named("SeedPlatformRandom");
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(seeds[0].args[0]), 777);
  // Seeded before any draw of the run.
  for (const kit::Call& call : world.calls.Calls()) {
    // The log keeps calls in order, so a PlatformRandom met before the first SeedPlatformRandom is
    // a draw made before seeding; draws after the seed are never examined.
    if (call.name == "PlatformRandom") FAIL() << "drawn before the seed";
    if (call.name == "SeedPlatformRandom") break;
  }
}

// Worked through: 1067595299 = 127 × 8388607 + 2242210, so the reduced seed is 2242210.
TEST(RunSeed, FirstOutputModulo0x7FFFFF) {
  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  MersenneTwister generator(key);
  // The reference's first output, 1067595299, modulo 8388607.
  EXPECT_EQ(RunSeedFrom(generator), 2242210);
}

TEST(RunScene, MissingMusicKeyChangesNothingAndIsReportedOnce) {
  RunWorld world;
  auto& music = Context().sound->bgmHandles;
  music.erase("bgm_arrangeC.wav");
  // Two runs in one world show that the warning is logged once in all, not once per scene, and
  // that the missing key is never added back.
  for (int run = 0; run < 2; ++run) {
    world.NewRun(4, 0);
    world.MakeScene();
    for (int frame = 0; frame < 3; ++frame) world.Frame();
  }
  EXPECT_EQ(music.count("bgm_arrangeC.wav"), 0u);
  EXPECT_EQ(CountCalls(world.calls, "SetSoundLoopPoint"), 0u);
  EXPECT_EQ(CountCalls(world.calls, "PlaySoundHandle"), 0u);
  EXPECT_EQ(kit::test::LoggedLines(),
            std::vector<std::string>{"Caution!! bgm_arrangeC.wavが見つかりません\n"});
}

TEST(RunScene, MissingReplayHandsOverAfterOneFrameWithoutTickOrSeed) {
  // A replay that does not exist is tried both ways: watched, and as the hero of a mode-3 run.
  for (bool watching : {true, false}) {
    SCOPED_TRACE(watching ? "watching" : "hero run");
    RunWorld world;
    if (watching) {
      world.Watch("replay/none.rep");
    } else {
      world.HeroRun(0, "replay/none.rep");
    }
    ZorvelScene& scene = world.MakeScene();
    EXPECT_TRUE(scene.IsReplayFileMissing());
    EXPECT_EQ(kit::test::LoggedLines(),
              std::vector<std::string>{"Caution!! リプレイファイルが存在しません\n"});
    EXPECT_FALSE(world.Frame());
    EXPECT_EQ(world.ticks, 0);
    EXPECT_EQ(CountCalls(world.calls, "SeedPlatformRandom"), 0u);
    EXPECT_EQ(CountCalls(world.calls, "ClearScreen"), 0u);
    const auto next = scene.TakeNext();
    EXPECT_NE(dynamic_cast<ReplaySelect*>(next.get()), nullptr);
    // Releasing the scene is what clears isReplay and replayPath in the context, so these are
    // checked only after the reset.
    world.scene.reset();
    EXPECT_FALSE(Context().isReplay);
    EXPECT_EQ(Context().replayPath, "");
  }
}

TEST(RunScene, WatchedReplaySeedsFromTheFileAndHandsOverToTheList) {
  RunWorld world;
  // A recorded mode-3 run with seed 4321 that dies by tick 40; watching it seeds the kit from the
  // file, not from a forced seed.
  const RunWorld::Saved saved = world.SavedRun(3, 1, 40, 4321);
  world.Watch(saved.replay);
  // Forcing the death at the saved death tick makes the watched run end where the recorded one
  // did.
  world.dieAfterTick = saved.ticks;
  ZorvelScene& scene = world.MakeScene();
  const auto seeds = world.calls.Named("SeedPlatformRandom");
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(seeds[0].args[0]), 4321);
  EXPECT_EQ(scene.Seed(), 0);  // not set while watching
  EXPECT_TRUE(Context().heroReplay);
  // There are more frames than ticks because the frames after the death tick run no further ticks
  // before the scene hands over.
  EXPECT_GT(world.RunToEnd(2000), saved.ticks);
  EXPECT_EQ(world.ticks, saved.ticks);
  const auto next = scene.TakeNext();
  EXPECT_NE(dynamic_cast<ReplaySelect*>(next.get()), nullptr);
  // The hand-over: back to the list in the first mode, hero flag cleared.
  EXPECT_EQ(Context().current->mode, 0);
  EXPECT_FALSE(Context().heroReplay);
  world.scene.reset();
  EXPECT_FALSE(Context().isReplay);
}

TEST(RunScene, HeroRunTakesTheRecordedPlayerAndItsLength) {
  RunWorld world;
  // A mode-1 run with seed 55 that dies by tick 90; its recorded score is 51200 plus its length,
  // so a run that lasts all 90 ticks records 51290.
  const RunWorld::Saved hero = world.SavedRun(1, 2, 90, 55);
  const auto recorded = ParseReplayFile(Context(), hero.replay, false);
  ASSERT_TRUE(recorded);
  ASSERT_EQ(recorded->record.score, 51200 + hero.ticks);

  // The hero run gets a different seed, 99, from the recording, yet the hero still takes the
  // recorded length as its time limit.
  world.HeroRun(2, hero.replay, 99);
  ZorvelScene& scene = world.MakeScene();
  EXPECT_EQ(scene.Seed(), 99);
  EXPECT_EQ(scene.HeroTimeLimit(), hero.ticks);
  EXPECT_EQ(scene.GetHero()->timeLimit, hero.ticks);
  EXPECT_EQ(scene.GetDisplay()->heroTimeLimit, hero.ticks);
  const auto& heroLog = scene.GetHeroInput()->log;
  // The hero's log is copied into a vector so that it compares entry by entry with the file's
  // main-player log.
  EXPECT_EQ(std::vector<InputLogEntry>(heroLog.begin(), heroLog.end()), recorded->mainLog);
}

// The viewer's keys and the ticks of each frame while watching.
TEST(RunScene, ReplaySpeedsTable) {
  struct Case {
    const char* what;
    std::vector<int> keys;       // viewer keys held in frames 0, 1, ...
    std::vector<int> ticks;      // ticks run in those frames
    std::vector<int32_t> speed;  // speed after those frames
    // In the last row the player dies at tick 13 = 1+2+2+3+3+2. That is the second of frame 5's
    // three ticks, so frame 5 runs only 2 ticks, later frames run none, and the displayed speed
    // reads 0.
    int64_t dieAfterTick = 0;
  } cases[] = {
      {"Z speeds up in the frame of the press",
       {0, kit::kPadZ, 0, kit::kPadZ, 0},
       {1, 2, 2, 3, 3},
       {0, 1, 1, 2, 2}},
      {"Z at speed 3 stays at 3",
       {0, kit::kPadZ, 0, kit::kPadZ, 0, kit::kPadZ, 0, kit::kPadZ, 0},
       {1, 2, 2, 3, 3, 4, 4, 4, 4},
       {0, 1, 1, 2, 2, 3, 3, 3, 3}},
      {"held Z counts once",
       {0, kit::kPadZ, kit::kPadZ, kit::kPadZ},
       {1, 2, 2, 2},
       {0, 1, 1, 1}},
      {"X at -1 stays; only even frames tick",
       {0, kit::kPadX, 0, kit::kPadX, 0, 0, 0},
       {1, 0, 1, 0, 1, 0, 1},
       {0, -1, -1, -1, -1, -1, -1}},
      {"Z and X together count as Z",
       {0, kit::kPadZ | kit::kPadX, 0},
       {1, 2, 2},
       {0, 1, 1}},
      {"death in the second tick of a speed-3 frame",
       {0, kit::kPadZ, 0, kit::kPadZ, 0, kit::kPadZ, 0, 0},
       {1, 2, 2, 3, 3, 2, 0, 0},
       {0, 1, 1, 2, 2, 3, 0, 0},
       1 + 2 + 2 + 3 + 3 + 2},
  };
  RunWorld world;
  // AirFlow without input drifts for hundreds of ticks before it dies.
  const std::string replay = world.SavedRun(4, 0, 200, 8).replay;
  // Every case watches the same saved replay afresh in the one world.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Watch(replay);
    // Pad states are keyed by flip count, so each case's keys start at the current flip, which is
    // the first frame this case runs.
    const int first = world.Backend().Flips();
    for (size_t f = 0; f < c.keys.size(); ++f) {
      world.Backend().SetPadAt(first + static_cast<int>(f), c.keys[f]);
    }
    world.dieAfterTick = c.dieAfterTick;
    ZorvelScene& scene = world.MakeScene();
    for (size_t f = 0; f < c.keys.size(); ++f) {
      const int64_t before = world.ticks;
      // The log is cleared every frame so the ClearScreen count below belongs to this frame alone.
      world.calls.Clear();
      ASSERT_TRUE(world.Frame());
      EXPECT_EQ(world.ticks - before, c.ticks[f]) << "frame " << f;
      EXPECT_EQ(scene.GetDisplay()->replaySpeed, c.speed[f]) << "frame " << f;
      // A frame that runs no tick logs no ClearScreen; frames after game over has started are not
      // held to this.
      if (c.ticks[f] == 0 && !scene.IsGameOverStarted()) {
        EXPECT_EQ(CountCalls(world.calls, "ClearScreen"), 0u) << "frame " << f;
      }
    }
    if (c.dieAfterTick) {
      EXPECT_TRUE(scene.IsGameOverStarted());
      EXPECT_EQ(world.ticks, c.dieAfterTick);
    }
    // Reset here because the next case reuses this world and must not inherit a forced death.
    world.dieAfterTick = 0;
  }
}

}  // namespace
}  // namespace run_test
