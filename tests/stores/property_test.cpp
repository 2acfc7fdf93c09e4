#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/state/enemy_property.h"
#include "game/state/player_property.h"
#include "game/state/read_json_file.h"
#include "kit/recording_backend.h"
#include "support/data_tree.h"

namespace {

const std::string kObjectError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<object>()";
const std::string kNumberError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<double>()";
const std::string kArrayError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<array>()";
const std::string kTextError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<std::string>()";

// What a getter gave, as text, or the error it raised.
std::string Outcome(const std::function<std::string()>& getter) {
  try {
    return getter();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

std::string Show(const Vamt::Vect<double>& v) {
  std::ostringstream out;
  out << v.x << "," << v.y << "," << v.z;
  return out.str();
}

std::string Show(const EnemyEnergy& e) {
  std::ostringstream out;
  out << e.Cal << "," << e.Fe << "," << e.K << "," << e.Car << "," << e.B1 << "," << e.B2 << ","
      << e.C << "," << e.Fiber << "," << e.Weight;
  return out.str();
}

std::string Show(const VanishBorder& b) {
  std::ostringstream out;
  out << b.Left << "," << b.Right << "," << b.Top << "," << b.Bottom;
  return out.str();
}

class PropertyFiles : public ::testing::Test {
 protected:
  void SetUp() override { kit::test::UseRecordingBackend(); }

  // Loads `json` as the player file with the records "Player" and
  // "HeroPlayer" and reads it with the getter.
  std::string Player(const std::string& json,
                     const std::function<std::string(const PlayerProperty&)>& getter) {
    tree_.Write("data/property/player_data.json", json);
    return Outcome([&] {
      PlayerProperty property;
      property.Load("data/property/player_data.json", {"Player", "HeroPlayer"});
      return getter(property);
    });
  }

  // Loads `json` as the enemy file with the one record "Carrot".
  std::string Enemy(const std::string& json,
                    const std::function<std::string(const EnemyProperty&)>& getter) {
    tree_.Write("data/property/enemy_data.json", json);
    return Outcome([&] {
      EnemyProperty property;
      property.Load("data/property/enemy_data.json", {"Carrot"});
      return getter(property);
    });
  }

  test_support::DataTree tree_;
};

TEST_F(PropertyFiles, PlayerGetters) {
  const auto number = [](const std::string& key) {
    return [key](const PlayerProperty& p) {
      std::ostringstream out;
      out << p.GetNumber(key);
      return out.str();
    };
  };
  const auto vect = [](const std::string& key) {
    return [key](const PlayerProperty& p) { return Show(p.GetVect(key)); };
  };
  const std::string hero = R"(, "HeroPlayer": {"EnhanceRate": 2})";
  struct Case {
    std::string player;
    std::function<std::string(const PlayerProperty&)> getter;
    std::string expected;
  } cases[] = {
      {R"({"A": 1.5, "Extra": [1, "x", {}]})", number("A"), "1.5"},
      {R"({"A": 1.5})", number("Missing"), kNumberError},
      {R"({"A": "1.5"})", number("A"), kNumberError},
      {R"({"V": [3, 4, 5]})", vect("V"), "3,4,0"},
      {R"({"V": [3]})", vect("V"), kNumberError},
      {R"({"V": []})", vect("V"), kNumberError},
      {R"({"V": [3, "4"]})", vect("V"), kNumberError},
      {R"({"V": 3})", vect("V"), kArrayError},
      {R"({"V": [3, 4]})", vect("Missing"), kArrayError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Player(R"({"Player": )" + c.player + hero + "}", c.getter), c.expected)
        << c.player;
  }
}

TEST_F(PropertyFiles, EnemyGetters) {
  const auto energy = [](const EnemyProperty& p) { return Show(p.GetEnergy()); };
  const auto border = [](const EnemyProperty& p) { return Show(p.GetVanishBorder()); };
  struct Case {
    std::string carrot;
    std::function<std::string(const EnemyProperty&)> getter;
    std::string expected;
  } cases[] = {
      {R"({"Energy": {"Cal": 10}})", energy, "10,0,0,0,0,0,0,0,0"},
      {R"({"Energy": {"Cal": 1, "Fe": 2, "K": 3, "Car": 4, "B1": 5, "B2": 6, "C": 7,
                      "Fiber": 8, "Weight": 9, "Other": "x"}})",
       energy, "1,2,3,4,5,6,7,8,9"},
      {R"({"Energy": {"Fe": null}})", energy, "0,0,0,0,0,0,0,0,0"},
      {R"({"Energy": {"Fe": "2"}})", energy, kNumberError},
      {R"({})", energy, kObjectError},
      {R"({"Energy": [1]})", energy, kObjectError},
      {R"({"VanishBorder": {}})", border, "-1e+08,1e+08,-1e+08,1e+08"},
      {R"({"VanishBorder": {"Left": -50, "Bottom": 600}})", border, "-50,1e+08,-1e+08,600"},
      {R"({"VanishBorder": {"Left": "x"}})", border, kNumberError},
      {R"({"HitSEName": 5})",
       [](const EnemyProperty& p) { return p.Text("HitSEName"); }, kTextError},
      {R"({"HitSEName": "se_hit.wav"})",
       [](const EnemyProperty& p) { return p.Text("HitSEName"); }, "se_hit.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Enemy(R"({"Radish": {}, "Carrot": )" + c.carrot + "}", c.getter), c.expected)
        << c.carrot;
  }
}

TEST_F(PropertyFiles, RecordChecksRaiseTheObjectError) {
  const auto loaded = [](const PlayerProperty& p) { return p.Record()->recordName; };
  struct Case {
    std::string json;
    std::string expected;
  } cases[] = {
      {R"({"Player": {}, "HeroPlayer": {"X": 1}})", "HeroPlayer"},
      {R"({"Player": {}})", kObjectError},
      {R"({"Player": {}, "HeroPlayer": 3})", kObjectError},
      {R"([{"Player": {}}])", kObjectError},
      {R"({"Player": {}, "HeroPlayer": {})", kObjectError},  // cut short: a parse error
      {"", kObjectError},
  };
  for (const Case& c : cases) EXPECT_EQ(Player(c.json, loaded), c.expected) << c.json;

  // No file at all reads as empty text.
  PlayerProperty property;
  EXPECT_EQ(Outcome([&] {
              property.Load("data/property/none.json", {"Player"});
              return std::string("loaded");
            }),
            kObjectError);
}

TEST_F(PropertyFiles, LongLinesAndLineEndsReadWhole) {
  // A text value far longer than any line buffer, with CRLF line ends.
  const std::string longText(10000, 'n');
  tree_.Write("data/property/long.json",
              "{\r\n\"Carrot\": {\"GraphicName\": \"" + longText + "\",\r\n\"BaseSpeed\": 2}\r\n}");
  EnemyProperty property;
  property.Load("data/property/long.json", {"Carrot"});
  EXPECT_EQ(property.Text("GraphicName"), longText);
  EXPECT_EQ(property.Number("BaseSpeed"), 2);
}

TEST_F(PropertyFiles, ALineEndsAtItsFirstNulByte) {
  // As a line read into a character buffer: the rest of a line after a NUL
  // byte is gone, its line end stays.
  using namespace std::string_literals;
  const auto hitRange = [](const EnemyProperty& p) {
    return std::to_string(p.Number("HitRange"));
  };
  struct Case {
    std::string json;
    std::string expected;
  } cases[] = {
      {"{\"Carrot\": {\"HitRange\": 1},\0 not json\n\"Radish\": {}}"s, "1.000000"},
      {"{\"Carrot\": {\"HitRange\": 2}\0}\r\n}"s, "2.000000"},
      {"{\"Carrot\": {\0\"HitRange\": 3}}\n"s, kObjectError},  // the record is cut
  };
  for (const Case& c : cases) EXPECT_EQ(Enemy(c.json, hitRange), c.expected);
}

TEST_F(PropertyFiles, LoadingAgainReplacesTheRecords) {
  tree_.Write("a.json", R"({"Carrot": {"HitRange": 1}, "Radish": {"HitRange": 2}})");
  EnemyProperty property;
  property.Load("a.json", {"Carrot"});
  property.Load("a.json", {"Radish"});
  EXPECT_EQ(property.Number("HitRange"), 2);
  EXPECT_EQ(Outcome([&] { return std::to_string(property.Number("HitRange", "Carrot")); }),
            kObjectError);
}

}  // namespace
