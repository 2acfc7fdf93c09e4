// The property files parse and hold every key that the game reads, with the
// type it reads it as, and values that keep the enemies on the field.
#include <gtest/gtest.h>
#include <picojson.h>

#include <map>
#include <string>
#include <vector>

#include "data_set_files.h"

namespace {

// Vector is a JSON array whose first two elements are numbers; extra elements are allowed.
enum class Type { Number, Vector, String, Object };

// Reads the file through the kit as the game does and parses it; on a parse error or a non-object
// root it records a failure and returns an empty object, so the later key checks fail by record
// name.
picojson::object LoadRoot(const char* file) {
  picojson::value root;
  const std::string err = picojson::parse(root, data_test::ReadLinesThroughKit(data_test::DataRoot() / "property" / file));
  EXPECT_TRUE(err.empty()) << file << ": " << err;
  EXPECT_TRUE(root.is<picojson::object>()) << file;
  return root.is<picojson::object>() ? root.get<picojson::object>() : picojson::object{};
}

bool HasType(const picojson::value& v, Type t) {
  switch (t) {
    case Type::Number: return v.is<double>();
    case Type::String: return v.is<std::string>();
    case Type::Object: return v.is<picojson::object>();
    case Type::Vector: {
      if (!v.is<picojson::array>()) return false;
      const auto& a = v.get<picojson::array>();
      return a.size() >= 2 && a[0].is<double>() && a[1].is<double>();
    }
  }
  return false;
}

// ASSERT here leaves only this helper, so a missing record fails once and the calling test goes on
// to the next record.
void ExpectKeys(const picojson::object& root, const std::string& record,
                const std::vector<std::pair<std::string, Type>>& keys) {
  const auto it = root.find(record);
  ASSERT_TRUE(it != root.end() && it->second.is<picojson::object>()) << record;
  const auto& fields = it->second.get<picojson::object>();
  for (const auto& [key, type] : keys) {
    const auto f = fields.find(key);
    // A missing key and a key of the wrong type are reported alike, as record.key.
    EXPECT_TRUE(f != fields.end() && HasType(f->second, type)) << record << "." << key;
  }
}

// Reads root[record][key], or root[record][key][member] when member is given; the path must exist
// and end in a number.
double Number(const picojson::object& root, const std::string& record, const std::string& key,
              const std::string& member = "") {
  const auto& r = root.at(record).get<picojson::object>();
  const auto& v = member.empty() ? r.at(key) : r.at(key).get<picojson::object>().at(member);
  return v.get<double>();
}

// The seven enemy record names that the key test walks.
const char* const kEnemies[] = {"Carrot", "Radish", "Cabbage", "Eggplant", "Tomato", "Wasabi", "Shobon"};

TEST(PropertyFiles, PlayerRecordsHoldEveryKeyWithItsType) {
  const auto root = LoadRoot("player_data.json");
  ExpectKeys(root, "Player",
             {{"EnhanceRate", Type::Number}, {"FallAccel", Type::Vector}, {"AirSpeed", Type::Vector},
              {"RunSpeed", Type::Vector}, {"RunHighSpeed", Type::Vector}, {"AttackRange", Type::Number},
              {"HitRange", Type::Number}});
  ExpectKeys(root, "HeroPlayer", {{"EnhanceRate", Type::Number}, {"AttackRange", Type::Number}});
}

TEST(PropertyFiles, EnemyRecordsHoldEveryKeyWithItsType) {
  const auto root = LoadRoot("enemy_data.json");
  // Keys every enemy record needs; own adds the numeric keys read only for some kinds.
  const std::vector<std::pair<std::string, Type>> common = {
      {"AttackRange", Type::Number},   {"HitRange", Type::Number},        {"InitAngle", Type::Number},
      {"BreakedRotateAngle", Type::Number}, {"HitSEName", Type::String}, {"DeathSEName", Type::String},
      {"GraphicName", Type::String},   {"EffectGraphicName", Type::String}, {"BaseSpeed", Type::Number},
      {"RandomSpeed", Type::Number},   {"ArrangeARatio", Type::Number},   {"ArrangeCRatio", Type::Number},
      {"Energy", Type::Object},        {"VanishBorder", Type::Object}};
  const std::map<std::string, std::vector<std::string>> own = {
      {"Radish", {"Accel", "FlipHeight"}},
      {"Cabbage", {"SpeedX", "SpeedY", "RotateAngle"}},
      {"Tomato", {"FisrtSpeedX", "BurstPosX"}},
      {"Wasabi", {"TransPosX", "TransAngleRange", "TransBaseSpeed", "TransRandomSpeed"}},
      {"Shobon", {"Accel"}}};
  // Each kind gets a fresh copy of common, so own keys never carry over to the next kind.
  for (const char* kind : kEnemies) {
    auto keys = common;
    if (own.count(kind)) {
      for (const auto& k : own.at(kind)) keys.push_back({k, Type::Number});
    }
    ExpectKeys(root, kind, keys);
    // Members of Energy and VanishBorder are checked one per call so each missing one is named on
    // its own; the guard keeps get<object>() off a record that is not an object.
    if (HasType(root.at(kind), Type::Object)) {
      const auto& r = root.at(kind).get<picojson::object>();
      for (const char* m : {"Cal", "Fe", "K", "Car", "B1", "B2", "C", "Fiber", "Weight"}) {
        ExpectKeys(r, "Energy", {{m, Type::Number}});
      }
      for (const char* m : {"Left", "Right", "Top", "Bottom"}) ExpectKeys(r, "VanishBorder", {{m, Type::Number}});
    }
  }
}

// An enemy outside its border is removed by its next update: every spawn
// point of its kind must lie inside, and so must the origin (in Formula the
// border is tested against a trail that starts at (0, 0)).
TEST(PropertyFiles, VanishBordersHoldTheOriginAndEverySpawnPoint) {
  const auto root = LoadRoot("enemy_data.json");
  const std::map<std::string, std::vector<std::pair<double, double>>> spawns = {
      {"Carrot", {{20, -40}, {620, -40}}},
      {"Radish", {{660, 520}}},
      {"Cabbage", {{670, 20}, {670, 460}, {832, 208 - 78}, {832, 464 - 78}}},
      {"Eggplant", {{-40, 20}, {-40, 460}}},
      {"Tomato", {{670, 20}, {670, 460}}},
      {"Wasabi", {{670, 40}, {670, 440}}},
      {"Shobon", {{840, 0}}}};
  for (const auto& [kind, points] : spawns) {
    auto all = points;
    // The origin joins each kind's spawn points, so Formula's trail start is tested like them.
    all.push_back({0, 0});
    for (const auto& [x, y] : all) {
      // Inside means Left <= x <= Right and Top <= y <= Bottom, edges included: the Cabbage point
      // (832, 130) needs a Right of at least 832.
      EXPECT_LE(Number(root, kind, "VanishBorder", "Left"), x) << kind << " at " << x << "," << y;
      EXPECT_GE(Number(root, kind, "VanishBorder", "Right"), x) << kind << " at " << x << "," << y;
      EXPECT_LE(Number(root, kind, "VanishBorder", "Top"), y) << kind << " at " << x << "," << y;
      EXPECT_GE(Number(root, kind, "VanishBorder", "Bottom"), y) << kind << " at " << x << "," << y;
    }
  }
}

// Values the movement code depends on: a cabbage falling faster than 5 px a
// frame skips past a deck, a zero cabbage speed gives no homing direction,
// and Shobon's walk is bounded by a negative BaseSpeed above -18.77.
TEST(PropertyFiles, MovementValuesStayWhereTheGameNeedsThem) {
  const auto root = LoadRoot("enemy_data.json");
  // Without a member, Number reads the key's own value, here a plain number.
  EXPECT_GT(Number(root, "Cabbage", "SpeedY"), 0.0);
  EXPECT_LE(Number(root, "Cabbage", "SpeedY"), 5.0);
  EXPECT_LT(Number(root, "Cabbage", "SpeedX"), 0.0);
  EXPECT_LT(Number(root, "Shobon", "BaseSpeed"), 0.0);
  EXPECT_GT(Number(root, "Shobon", "BaseSpeed"), -18.77);
  EXPECT_EQ(Number(root, "Shobon", "RandomSpeed"), 0.0);
  const auto player = LoadRoot("player_data.json");
  // Only the first element of each speed Vector is checked.
  const auto& run = player.at("Player").get<picojson::object>();
  EXPECT_GT(run.at("RunSpeed").get<picojson::array>()[0].get<double>(), 2.0);       // beats the ships' drift
  EXPECT_GT(run.at("RunHighSpeed").get<picojson::array>()[0].get<double>(), 8.0);   // ... in Formula too
}

// Every line fits the reader's 2048-byte line buffer.
TEST(PropertyFiles, LinesFitTheReaderBuffer) {
  // The raw bytes are used, so a carriage return before a newline counts toward the line.
  for (const char* file : {"player_data.json", "enemy_data.json"}) {
    const std::string text = data_test::ReadFile(data_test::DataRoot() / "property" / file);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      // The +1 leaves room for one more byte in the buffer: a 2046-character line gives 2047 and
      // passes, a 2047-character one reaches 2048 and fails.
      EXPECT_LT(end - start + 1, 2048u) << file;
      start = end + 1;
    }
  }
}

}  // namespace
