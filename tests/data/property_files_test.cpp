// The property files load through the game's own property reader and hold
// every key that the game reads, with the type it reads it as, and values
// that keep the enemies on the field.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_set_files.h"
#include "game/state/enemy_property.h"
#include "game/state/player_property.h"

namespace {

const std::string kPlayerFile = (data_test::DataRoot() / "property/player_data.json").string();
const std::string kEnemyFile = (data_test::DataRoot() / "property/enemy_data.json").string();

const char* const kEnemies[] = {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"};

// The kind's record, loaded the way the start-up loads it.
std::unique_ptr<EnemyProperty> LoadEnemy(const std::string& kind) {
  auto property = std::make_unique<EnemyProperty>();
  property->Load(kEnemyFile, {kind});
  return property;
}

// A read of the wrong type (or of a missing key, which reads as null) throws
// the reader's type error, which would stop the game.
TEST(PropertyFiles, PlayerRecordsHoldEveryKeyWithItsType) {
  PlayerProperty player;
  ASSERT_NO_THROW(player.Load(kPlayerFile, {"Player", "HeroPlayer"}));
  for (const char* key : {"EnhanceRate", "AttackRange", "HitRange"}) {
    EXPECT_NO_THROW(player.GetNumber(key)) << "Player." << key;
  }
  for (const char* key : {"FallAccel", "AirSpeed", "RunSpeed", "RunHighSpeed"}) {
    EXPECT_NO_THROW(player.GetVect(key)) << "Player." << key;
  }
  for (const char* key : {"EnhanceRate", "AttackRange"}) {
    EXPECT_NO_THROW(player.Number(key, "HeroPlayer")) << "HeroPlayer." << key;
  }
}

TEST(PropertyFiles, EnemyRecordsHoldEveryKeyWithItsType) {
  const std::map<std::string, std::vector<std::string>> own = {
      {"Radish", {"Accel", "FlipHeight"}},
      {"Cabbage", {"SpeedX", "SpeedY", "RotateAngle"}},
      {"Tomato", {"FisrtSpeedX", "BurstPosX"}},
      {"Wasabi", {"TransPosX", "TransAngleRange", "TransBaseSpeed", "TransRandomSpeed"}},
      {"Shobon", {"Accel"}}};
  for (const char* kind : kEnemies) {
    EnemyProperty enemy;
    ASSERT_NO_THROW(enemy.Load(kEnemyFile, {kind})) << kind;
    std::vector<std::string> numbers = {"AttackRange", "HitRange",      "InitAngle",     "BreakedRotateAngle",
                                        "BaseSpeed",   "RandomSpeed",   "ArrangeARatio", "ArrangeCRatio"};
    if (own.count(kind)) numbers.insert(numbers.end(), own.at(kind).begin(), own.at(kind).end());
    for (const auto& key : numbers) EXPECT_NO_THROW(enemy.Number(key)) << kind << "." << key;
    for (const char* key : {"HitSEName", "DeathSEName", "GraphicName", "EffectGraphicName"}) {
      EXPECT_NO_THROW(enemy.Text(key)) << kind << "." << key;
    }
    EXPECT_NO_THROW(enemy.GetEnergy()) << kind;
    EXPECT_NO_THROW(enemy.GetVanishBorder()) << kind;
    // The reader lets members of these two default; the data set gives them all.
    for (const auto& [object, members] :
         std::map<std::string, std::vector<std::string>>{
             {"Energy", {"Cal", "Fe", "K", "Car", "B1", "B2", "C", "Fiber", "Weight"}},
             {"VanishBorder", {"Left", "Right", "Top", "Bottom"}}}) {
      if (!enemy.Value(object).is<picojson::object>()) continue;  // reported above
      for (const auto& m : members) {
        EXPECT_TRUE(MemberOrNull(enemy.Object(object), m).is<double>()) << kind << "." << object << "." << m;
      }
    }
  }
}

// An enemy outside its border is removed by its next update: every spawn
// point of its kind must lie inside, and so must the origin (in Formula the
// border is tested against a trail that starts at (0, 0)).
TEST(PropertyFiles, VanishBordersHoldTheOriginAndEverySpawnPoint) {
  const std::map<std::string, std::vector<std::pair<double, double>>> spawns = {
      {"Carrot", {{20, -40}, {620, -40}}},
      {"Radish", {{660, 520}}},
      {"Cabbage", {{670, 20}, {670, 460}, {832, 208 - 78}, {832, 464 - 78}}},
      {"Eggplant", {{-40, 20}, {-40, 460}}},
      {"Tomato", {{670, 20}, {670, 460}}},
      {"Wasabi", {{670, 40}, {670, 440}}},
      {"Shobon", {{840, 0}}}};
  for (const auto& [kind, points] : spawns) {
    const VanishBorder border = LoadEnemy(kind)->GetVanishBorder();
    auto all = points;
    all.push_back({0, 0});
    for (const auto& [x, y] : all) {
      EXPECT_TRUE(border.Left <= x && x <= border.Right && border.Top <= y && y <= border.Bottom)
          << kind << " at " << x << "," << y;
    }
  }
}

// Values the movement code depends on: a cabbage falling faster than 5 px a
// frame skips past a deck, a zero cabbage speed gives no homing direction,
// Shobon's walk is bounded by a negative BaseSpeed above -18.77 (a random part
// would raise it), and each kind must enter the field the way it spawns.
TEST(PropertyFiles, MovementValuesStayWhereTheGameNeedsThem) {
  struct Range {
    const char* kind;
    const char* key;
    double low, high;  // inclusive
  };
  const double kSmall = 1e-9;
  const Range ranges[] = {
      {"Cabbage", "SpeedY", kSmall, 5.0},
      {"Cabbage", "SpeedX", -1e9, -kSmall},
      {"Shobon", "BaseSpeed", -18.77 + kSmall, -kSmall},
      {"Shobon", "RandomSpeed", 0.0, 0.0},
      {"Shobon", "InitAngle", 0.0, 0.0},
      {"Carrot", "BaseSpeed", kSmall, 1e9},
      {"Eggplant", "BaseSpeed", kSmall, 1e9},
      {"Tomato", "FisrtSpeedX", -1e9, -kSmall},
      {"Radish", "InitAngle", 90 + kSmall, 180 - kSmall},
      {"Radish", "Accel", kSmall, 1e9},
      {"Wasabi", "InitAngle", 180.0, 180.0},
      {"Wasabi", "TransBaseSpeed", kSmall, 1e9},
  };
  for (const Range& r : ranges) {
    const double value = LoadEnemy(r.kind)->Number(r.key);
    EXPECT_TRUE(r.low <= value && value <= r.high) << r.kind << "." << r.key << " = " << value;
  }
  PlayerProperty player;
  player.Load(kPlayerFile, {"Player", "HeroPlayer"});
  EXPECT_GT(player.GetVect("RunSpeed").x, 2.0);      // beats the ships' drift
  EXPECT_GT(player.GetVect("RunHighSpeed").x, 8.0);  // ... in Formula too
}

// Every line fits the 2048-byte line buffer that the files are specified for.
TEST(PropertyFiles, LinesFitTheReaderBuffer) {
  for (const char* file : {"player_data.json", "enemy_data.json"}) {
    const std::string text = data_test::ReadFile(data_test::DataRoot() / "property" / file);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      EXPECT_LT(end - start + 1, 2048u) << file;
      start = end + 1;
    }
  }
}

}  // namespace
