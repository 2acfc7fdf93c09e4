// The spawn schedules over the first frames of a run, by mode and level, and
// where the enemies they make enter.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/play/enemies/enemy.h"
#include "game/play/ships/cabbage_generate_manage.h"
#include "game/state/game_context.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/random_observer.h"
#include "kit/recording_backend.h"
#include "ships_world.h"

namespace ships_test {
namespace {

struct Timetable {
  const char* name;
  int32_t mode;
  int32_t level;
  int32_t frames;
  // Frames after the run's start of the first spawn of each kind; -1 none.
  std::array<int32_t, kKindCount> first;
  // The first bursts of Tomato and the Shobons, after the start.
  std::vector<int32_t> tomatoBursts;
  std::vector<int32_t> shobons;
};

const Timetable kTimetables[] = {
    {"OriginalLevel2", Original, 2, 1400, {45, 178, 296, 197, 241, 178, 481},
     {241, 478, 710, 937}, {481, 930, 1349}},
    {"OriginalLevel1", Original, 1, 1400, {45, 178, 296, 197, 241, 178, -1},
     {241, 478, 710, 937}, {}},
    {"OriginalLevel0", Original, 0, 1400, {45, 178, 296, 197, 241, -1, -1},
     {241, 478, 710, 937}, {}},
    // The counter starts at 51200: every schedule runs at its floor.
    {"DeathLabelLevel2", DeathLabel, 2, 250, {4, 10, 40, 40, 37, 4, 121},
     {37, 74, 111, 148}, {121, 242}},
    {"FateLevel2", Fate, 2, 250, {4, 10, 40, 40, 37, 4, 121}, {37, 74, 111, 148}, {121, 242}},
    // No ships: Cabbage comes from the right.
    {"AirFlowLevel0", AirFlow, 0, 400, {45, 178, 296, 197, 241, -1, -1}, {241}, {}},
};

class SpawnTimetable : public ::testing::TestWithParam<Timetable> {};

// The draw of a new enemy's constructor: the random part of its speed, when
// its record has one.
std::vector<int64_t> PropertyDraw(const char* kind) {
  const double random = GameContext::Instance().enemyProperties.at(kind)->Number("RandomSpeed");
  if (random <= 0.0000001) return {};
  return {static_cast<int64_t>(random * 10)};
}

// The draws made in one frame within the enemy manager, given what spawned:
// schedule by schedule, each schedule's own draws before those of the enemy
// it makes. Tomato draws its height every frame.
std::vector<int64_t> FrameDraws(int32_t mode, const std::set<Kind>& spawned) {
  std::vector<int64_t> draws;
  const auto add = [&](std::vector<int64_t> more) {
    draws.insert(draws.end(), more.begin(), more.end());
  };
  if (spawned.count(kCarrot)) {
    add({600});
    add(PropertyDraw("Carrot"));
  }
  if (spawned.count(kRadish)) add(PropertyDraw("Radish"));
  if (spawned.count(kCabbage)) {
    if (mode == AirFlow) add({440});
    add(PropertyDraw("Cabbage"));
  }
  if (spawned.count(kEggplant)) {
    add({440});
    add(PropertyDraw("Eggplant"));
  }
  add({440});
  if (spawned.count(kTomato)) {
    add({20});
    for (int n = 0; n < 4; ++n) add(PropertyDraw("Tomato"));
  }
  if (spawned.count(kWasabi)) {
    add({10000});
    add(PropertyDraw("Wasabi"));
  }
  if (spawned.count(kShobon)) add(PropertyDraw("Shobon"));
  return draws;
}

TEST_P(SpawnTimetable, SchedulesComeDueOnTimeWithTheirDraws) {
  const Timetable& table = GetParam();
  ShipsWorld world({.mode = table.mode, .level = table.level});
  const int32_t start = world.Frame();
  std::map<int32_t, std::set<Kind>> spawnedAt;
  for (int32_t tick = 1; tick <= table.frames; ++tick) {
    const size_t spawnsBefore = world.enemyManage->spawns.size();
    world.Tick();
    ASSERT_EQ(world.Frame(), start + tick);
    std::set<Kind>& spawned = spawnedAt[tick];
    for (size_t i = spawnsBefore; i < world.enemyManage->spawns.size(); ++i) {
      spawned.insert(world.enemyManage->spawns[i].kind);
    }
    ASSERT_EQ(world.enemyManage->draws, FrameDraws(table.mode, spawned))
        << "frame " << tick;
  }

  std::array<int32_t, kKindCount> first;
  first.fill(-1);
  std::vector<int32_t> tomatoes;
  std::vector<int32_t> shobons;
  for (const Spawn& spawn : world.enemyManage->spawns) {
    const int32_t after = spawn.frame - start;
    if (first[spawn.kind] < 0) first[spawn.kind] = after;
    if (spawn.kind == kTomato) tomatoes.push_back(after);
    if (spawn.kind == kShobon) shobons.push_back(after);
  }
  EXPECT_EQ(first, table.first);
  // Four Tomatoes per burst.
  std::vector<int32_t> bursts;
  for (size_t i = 0; i < tomatoes.size(); i += 4) {
    ASSERT_LE(i + 4, tomatoes.size());
    EXPECT_EQ(tomatoes[i + 3], tomatoes[i]);
    bursts.push_back(tomatoes[i]);
  }
  bursts.resize(std::min(bursts.size(), table.tomatoBursts.size()));
  EXPECT_EQ(bursts, table.tomatoBursts);
  EXPECT_EQ(shobons, table.shobons);
}

INSTANTIATE_TEST_SUITE_P(Runs, SpawnTimetable, ::testing::ValuesIn(kTimetables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spawning, TheFirstTickOfALevel0RunDrawsOnlyTomatosHeight) {
  ShipsWorld world({});
  const size_t before = kit::test::RecordedCalls().Calls().size();
  world.Tick();
  EXPECT_EQ(CallArguments("PlatformRandom", before), std::vector<int64_t>{440});
}

TEST(Spawning, SchedulesInactiveAtTheLevelKeepTheirState) {
  ShipsWorld world({});
  for (int tick = 0; tick < 1000; ++tick) world.Tick();
  EXPECT_EQ(world.enemyManage->schedules[6]->counter, 480);
  // Tomato's count-down has moved.
  EXPECT_NE(world.enemyManage->schedules[4]->counter, 240);
}

TEST(Spawning, EachKindEntersAtItsEntryPoint) {
  ShipsWorld world({.level = 2});
  for (int tick = 0; tick < 1000; ++tick) world.Tick();
  std::map<int32_t, double> tomatoHeight;
  for (const Spawn& spawn : world.enemyManage->spawns) {
    const Vamt::Vect<double>& at = spawn.position;
    switch (spawn.kind) {
      case kCarrot:
        EXPECT_TRUE(at.x >= 20 && at.x <= 620 && at.y == -40) << at.x;
        break;
      case kRadish:
        EXPECT_EQ(at, Vamt::Vect<double>(660, 520, 0));
        break;
      case kCabbage:
        // Above the deck of the ship spawned last: a new one at x 832 every
        // 64 frames, drifting 2 pixels a frame.
        EXPECT_EQ(at, Vamt::Vect<double>(832 - 2 * (spawn.frame % 64), 400 - 30 - 48, 0));
        break;
      case kEggplant:
        EXPECT_TRUE(at.x == -40 && at.y >= 20 && at.y <= 460) << at.y;
        break;
      case kTomato:
        EXPECT_TRUE(at.x == 670 && at.y >= 20 && at.y <= 460) << at.y;
        if (!tomatoHeight.count(spawn.frame)) tomatoHeight[spawn.frame] = at.y;
        EXPECT_EQ(at.y, tomatoHeight[spawn.frame]);
        break;
      case kWasabi:
        EXPECT_TRUE(at.x == 670 && (at.y == 40 || at.y == 440)) << at.y;
        break;
      case kShobon:
        EXPECT_EQ(at, Vamt::Vect<double>(840, 0, 0));
        break;
      default:
        ADD_FAILURE() << "unknown kind";
    }
  }
}

// Where a schedule's enemies enter, from the draw that placed each one (the
// first of its due frame: Tomato's height, the others' own draw), and the
// direction each Tomato of a burst takes after its burst, in the order the
// schedule makes them (the order in which the enemy list receives them).
TEST(Spawning, EntryPointsFollowTheDrawsAndABurstSplitsInListOrder) {
  using V = Vamt::Vect<double>;
  struct Row {
    const char* name;
    Kind schedule;
    int64_t max;  // of the placing draw
    std::function<V(int)> at;
    // Signs of each burst Tomato's velocity (x, y), y pointing down.
    std::vector<std::pair<int, int>> headings;
  };
  const Row rows[] = {
      {"Carrot", kCarrot, 600, [](int r) { return V(r + 20, -40); }, {}},
      {"Eggplant", kEggplant, 440, [](int r) { return V(-40, r + 20); }, {}},
      // Angles 0, 90, 180 and 270 in turn: down-right, down-left, up-left,
      // up-right.
      {"Tomato", kTomato, 440, [](int r) { return V(670, r + 20); },
       {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
      {"Wasabi", kWasabi, 10000, [](int r) { return V(670, r % 2 == 0 ? 40 : 440); }, {}},
  };
  using Draws = std::vector<std::pair<int, int>>;  // max, result
  Draws draws;
  kit::SetRandomObserver(
      [](void* context, int max, int result) {
        static_cast<Draws*>(context)->emplace_back(max, result);
      },
      &draws);
  struct Unwatch {
    ~Unwatch() { kit::SetRandomObserver(nullptr, nullptr); }
  } unwatch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShipsWorld world({.level = 2});
    kit::SeedPlatformRandom(77);
    EnemyGenerateManagerBase& schedule = *world.enemyManage->schedules[row.schedule];
    std::set<int> parities;
    for (int n = 0; n < 12; ++n) {
      draws.clear();
      schedule.IsGenerateFrame(world.Frame());
      const std::unique_ptr<Enemy> enemy = schedule.Generate(world.enemyGenerator.get());
      ASSERT_TRUE(enemy);
      ASSERT_FALSE(draws.empty());
      ASSERT_EQ(draws.front().first, row.max);
      const int r = draws.front().second;
      parities.insert(r % 2);
      EXPECT_EQ(enemy->position, row.at(r)) << "draw " << r;
      if (!row.headings.empty()) {
        const auto& [x, y] = row.headings[static_cast<size_t>(n) % row.headings.size()];
        EXPECT_EQ(enemy->velocity.x > 0 ? 1 : -1, x) << n;
        EXPECT_EQ(enemy->velocity.y > 0 ? 1 : -1, y) << n;
      }
    }
    // Both kinds of draw were met.
    EXPECT_EQ(parities.size(), 2u);
  }
}

TEST(Spawning, WithoutShipsCabbageComesToNothingButItsScheduleMovesOn) {
  ShipsWorld world({.map = std::nullopt});
  // The seven starting ships have drifted away by frame 600.
  for (int tick = 0; tick < 900; ++tick) world.Tick();
  ASSERT_TRUE(world.shipManage->GetList().empty());
  for (const Spawn& spawn : world.enemyManage->spawns) {
    if (spawn.kind == kCabbage) {
      EXPECT_LT(spawn.frame, 600);
    }
  }
  // A null generator gives no Cabbage either.
  EXPECT_EQ(CabbageGenerateManage().Generate(nullptr), nullptr);
}

TEST(Spawning, ClearAllRemovesEveryEnemyIncludingThoseOfTheSameFrame) {
  ShipsWorld world({});
  for (int tick = 1; tick < 45; ++tick) world.Tick();
  // A Carrot is due in the next frame.
  world.enemyManage->clearAll = true;
  const size_t before = world.enemyManage->spawns.size();
  world.Tick();
  EXPECT_EQ(world.enemyManage->spawns.size(), before + 1);
  EXPECT_TRUE(world.enemyManage->GetList().empty());
  EXPECT_FALSE(world.enemyManage->clearAll);
}

}  // namespace
}  // namespace ships_test
