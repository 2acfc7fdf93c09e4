// The stage map: reading it, damaged or missing, and the ships it spawns.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/play/ships/base_ship.h"
#include "game/play/ships/base_ship_coast.h"
#include "game/play/ships/base_ship_coast_rev.h"
#include "game/state/game_context.h"
#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "ships_world.h"

namespace ships_test {
namespace {

// One map text and what ShipMap should hold after loading it: kinds and secondNumbers line by
// line, and the block's count; a count of -1 skips these three checks.
struct MapCase {
  const char* name;
  std::string text;
  std::vector<int32_t> kinds;
  std::vector<int32_t> secondNumbers;
  int32_t count;
};

// A 5000-digit token, far beyond the 127 characters a token is read as.
const std::string kLongRun(5000, '1');

// A line that fails to parse contributes zeros. In DamagedLines, "abc" gives 0,0; "7,1" gives 7,1;
// "2" gives 2,0; "99999999999,4" gives 0,0; and "3,x" gives 3,0. A count that is not numeric,
// negative, or past 32 bits leaves everything empty.
const MapCase kMaps[] = {
    {"Shipped", "map\n<map_start>\n3\n1,0 2,5 3,-7\n<end>\n", {1, 2, 3}, {0, 5, -7}, 3},
    {"NoEnd", "<map_start> 2 1,0 3,0", {1, 3}, {0, 0}, 2},
    // Inside a block "<end>" is one more line, a gap; only the file's end stops it.
    {"CountLargerThanTheLines", "<map_start> 5 1,0 2,0 <end> 3,0", {1, 2, 0, 3}, {0, 0, 0, 0}, 5},
    {"HugeCountOverDamagedLines", "<map_start> 2147483647 1,0 2,0 99999999999,0 3,5 <end>",
     {1, 2, 0, 3, 0}, {0, 0, 0, 5, 0}, 2147483647},
    {"CountLargerThanTheFile", "<map_start> 2147483647 1,0 2,0\n", {1, 2}, {0, 0}, 2147483647},
    {"TwoBlocks", "<map_start> 1 1,0 text <map_start> 2 2,0 3,0 <end>", {1, 2, 3}, {0, 0, 0}, 2},
    {"HugeTokenAsALine", "<map_start> 2 " + kLongRun + " 1,0 <end>", {0, 1}, {0, 0}, 2},
    {"HugeTokenBeforeTheMap", kLongRun + " <map_start> 1 2,0 <end>", {2}, {0}, 1},
    {"TokenOf127Characters", "<map_start> 1 1," + std::string(125, '0') + " <end>", {1}, {0}, 1},
    // Read as its first 127 characters.
    {"TokenOf128Characters", "<map_start> 1 1," + std::string(126, '0') + " <end>", {1}, {0}, 1},
    {"NonNumericCount", "<map_start> many 1,0 2,0 <end>", {}, {}, 0},
    {"NegativeCount", "<map_start> -3 1,0 <end>", {}, {}, 0},
    {"CountBeyond32Bits", "<map_start> 99999999999 1,0 <end>", {}, {}, 0},
    {"DamagedLines", "<map_start> 5 abc 7,1 2 99999999999,4 3,x <end>", {0, 7, 2, 0, 3},
     {0, 1, 0, 0, 0}, 5},
    {"EndBeforeAnyBlock", "<end> <map_start> 1 1,0", {}, {}, 0},
    {"MapStartAtTheEnd", "<map_start>", {}, {}, 0},
    {"Empty", "", {}, {}, 0},
    {"BinaryNoise", NoiseBytes(4096), {}, {}, 0},
    {"NoiseInsideABlock", "<map_start> 3 1,0 " + NoiseBytes(300) + " 2,0 <end>", {}, {}, -1},
};

class StageMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(StageMap, ReadsWhatItCanAndTheRunGoesOn) {
  const MapCase& c = GetParam();
  ShipsWorld world({.map = c.text});
  // A map object exists whenever the file was written, even if it is empty or noise; only a
  // missing file leaves it null.
  ASSERT_TRUE(world.shipManage->map);
  const ShipMap& map = *world.shipManage->map;
  // For NoiseInsideABlock only the size agreement and the absence of log lines are checked.
  if (c.count >= 0) {
    EXPECT_EQ(map.kinds, c.kinds);
    EXPECT_EQ(map.secondNumbers, c.secondNumbers);
    EXPECT_EQ(map.count, c.count);
  }
  EXPECT_EQ(map.kinds.size(), map.secondNumbers.size());
  // Damaged content logs nothing; the only message expected anywhere is the one for a missing
  // file.
  EXPECT_TRUE(kit::test::LoggedLines().empty());
  // A run of a minute: ships come and go as the map says.
  for (int tick = 0; tick < 3600; ++tick) world.Tick();
  // However large the count or however many lines there are, no more than nine ships are listed at
  // once.
  EXPECT_LE(world.shipManage->GetList().size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Files, StageMap, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageMapFile, WithoutAMapTheRunHasTheSevenStartingShipsAndNoMore) {
  ShipsWorld world({.map = std::nullopt});
  EXPECT_FALSE(world.shipManage->map);
  EXPECT_EQ(kit::test::LoggedLines(),
            std::vector<std::string>{"Caution!! map_origin.txtが見つかりません。\n"});
  EXPECT_EQ(world.shipManage->GetList().size(), 7u);
  // With no map, nothing new spawns, and the seven starting ships drift off within 1200 ticks.
  for (int tick = 0; tick < 1200; ++tick) world.Tick();
  EXPECT_TRUE(world.shipManage->GetList().empty());
}

TEST(StageMapFile, ANameTooLongForThePathIsNotFound) {
  ShipsWorld world({});
  // The file exists under this 200-character name, yet LoadMap logs it as not found and keeps the
  // map loaded at construction, whose only kind is 1.
  const std::string name(200, 'm');
  world.tree.Write("data/stage/" + name, "<map_start> 1 2,0 <end>");
  kit::test::ClearLoggedLines();
  world.shipManage->LoadMap(name);
  EXPECT_EQ(world.shipManage->map->kinds, std::vector<int32_t>{1});
  ASSERT_EQ(kit::test::LoggedLines().size(), 1u);
  EXPECT_EQ(kit::test::LoggedLines()[0], "Caution!! " + name + "が見つかりません。\n");
}

TEST(StageMapFile, IsReadFromTheDataArchive) {
  ShipsWorld world({.map = std::nullopt});
  // The fixture archive is copied in while no loose map file exists, so between StartFileLayer and
  // EndFileLayer LoadMap can only read map_origin.txt through the .dat archive, which holds kinds
  // 2 and 3.
  std::filesystem::copy_file(
      std::filesystem::path(TAVRINEK_SOURCE_DIR) / "tests/fixtures/play_ships/data.dat",
      world.tree.Root() / "data.dat");
  kit::StartFileLayer();
  kit::SetArchiveExtension("dat");
  world.shipManage->LoadMap("map_origin.txt");
  kit::EndFileLayer();
  ASSERT_TRUE(world.shipManage->map);
  EXPECT_EQ(world.shipManage->map->kinds, (std::vector<int32_t>{2, 3}));
}

// The ships spawned from the map: their type and y, in order.
struct Spawned {
  // The value TypeOf gives, or 0 with y 0 for an interval in which no ship appeared at the right
  // edge.
  int type;
  double y;
  bool operator==(const Spawned&) const = default;
};

// Returns 2 or 3 for the coast types, checked before BaseShip, then 1 for BaseShip and 0 for any
// other ship.
int TypeOf(const Ship& ship) {
  if (dynamic_cast<const BaseShipCoast*>(&ship)) return 2;
  if (dynamic_cast<const BaseShipCoastRev*>(&ship)) return 3;
  if (dynamic_cast<const BaseShip*>(&ship)) return 1;
  return 0;
}

struct SpawnCase {
  const char* name;
  int32_t mode;
  std::string map;
  // The frames after the start in which a ship comes, and its x then.
  int32_t every;
  // Each ship's x velocity.
  double driftX;
  std::vector<Spawned> ships;
};

// The interval times the drift is one ship width: 64 * 2 = 128, and for Formula 16 * 8 = 128.
// RampUp lists five ships for four lines because the fifth repeats the first line.
const SpawnCase kSpawns[] = {
    // Up a step: the ramp starts at the old level, the ships after it are
    // 64 pixels higher; down a step the other way.
    {"RampUp", Original, "<map_start> 4 2,0 1,0 3,0 1,0 <end>", 64, -2,
     {{2, 336}, {1, 336}, {3, 336}, {1, 400}, {2, 336}}},
    {"RampDown", Original, "<map_start> 2 3,0 1,0 <end>", 64, -2,
     {{3, 400}, {1, 464}, {3, 464}, {1, 528}}},
    // A kind that is no ship leaves a gap of one ship.
    {"Gap", Original, "<map_start> 2 1,0 9,0 <end>", 64, -2, {{1, 400}, {0, 0}, {1, 400}}},
    {"Formula", Formula, "<map_start> 1 1,0 <end>", 16, -8, {{1, 400}, {1, 400}}},
    {"DeathLabel", DeathLabel, "<map_start> 1 1,0 <end>", 64, -2, {{1, 400}, {1, 400}}},
    {"NoLines", Original, "<map_start> 0 <end>", 64, -2, {{0, 0}, {0, 0}}},
};

class MapSpawns : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(MapSpawns, ComeAtTheRightEdgeOnTheMapsLevels) {
  const SpawnCase& c = GetParam();
  ShipsWorld world({.mode = c.mode, .map = c.map});
  // The last starting ship's x after one interval; in Original, 832 + (-2) * 64 = 704, so a ship
  // 128 to its right lands at 832.
  const double lastStarting = 832 + c.driftX * c.every;
  std::vector<Spawned> spawned;
  for (size_t n = 0; n < c.ships.size(); ++n) {
    // Ticking every - 1 times and then once more puts the check exactly on a frame that is a
    // multiple of every.
    for (int32_t tick = 0; tick < c.every - 1; ++tick) world.Tick();
    world.Tick();
    ASSERT_EQ(world.Frame() % c.every, 0);
    const auto& newest = world.shipManage->GetList().back();
    // A ship at exactly 832 is taken as new this interval; otherwise the newest is an older ship
    // and the interval counts as a gap.
    if (newest->position.x == 832) {
      spawned.push_back({TypeOf(*newest), newest->position.y});
      EXPECT_EQ(newest->velocity.x, c.driftX);
    } else {
      spawned.push_back({0, 0});
    }
    if (n == 0) {
      // 128 pixels right of the last starting ship.
      EXPECT_EQ(world.Frame(), CounterStart(c.mode) + c.every);
      // When the first interval is a gap, no ship was added, so the newest is the last starting
      // ship itself at lastStarting.
      EXPECT_EQ(newest->position.x, lastStarting + (spawned[0].type ? 128 : 0));
    }
  }
  EXPECT_EQ(spawned, c.ships);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapSpawns, ::testing::ValuesIn(kSpawns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ships_test
