/*
 * Checks how player and enemy property files load and how their getters read values. Each test
 * writes JSON into a temporary data tree and turns a getter's result, or the std::runtime_error it
 * raised, into text. An error names the file, any parse reason in parentheses, the record and the
 * key path, followed by the parser's type-mismatch text for the type expected. Load takes a path
 * and the records the file must hold: a file that cannot be opened or parsed, or a missing or
 * non-object record, makes loading fail, while a wrong or missing value fails only when it is
 * read. Loading again replaces the records.
 */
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

// Each text names the type that the getter asked for.
const std::string kObjectError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<object>()";
const std::string kNumberError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<double>()";
const std::string kArrayError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<array>()";
const std::string kTextError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<std::string>()";

const std::string kPlayerFile = "data/property/player_data.json";
const std::string kEnemyFile = "data/property/enemy_data.json";

// The error raised for a value read at `where`.
std::string At(const std::string& where, const std::string& error) { return where + ": " + error; }

// What a getter gave, as text, or the error it raised.
std::string Outcome(const std::function<std::string()>& getter) {
  // Only std::runtime_error is turned into text; any other exception propagates out of the test.
  try {
    return getter();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

std::string Show(const Vamt::Vect<double>& v) {
  // The z component is printed too: [3, 4, 5] reads as 3,4,0, because only two elements are taken
  // and z stays 0.
  std::ostringstream out;
  out << v.x << "," << v.y << "," << v.z;
  return out.str();
}

std::string Show(const EnemyEnergy& e) {
  std::ostringstream out;
  // The nine fields are printed in the fixed order used by the expected strings.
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
    // Every call writes the same path, so each case replaces the previous one's file.
    tree_.Write("data/property/player_data.json", json);
    return Outcome([&] {
      // A fresh property object each time keeps records from leaking between cases.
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
  // Appended so that the HeroPlayer record always passes, and only the Player record varies.
  const std::string hero = R"(, "HeroPlayer": {"EnhanceRate": 2})";
  const std::string kPlayer = kPlayerFile + R"(: record "Player")";
  struct Case {
    std::string player;
    std::function<std::string(const PlayerProperty&)> getter;
    std::string expected;
  } cases[] = {
      {R"({"A": 1.5, "Extra": [1, "x", {}]})", number("A"), "1.5"},
      {R"({"A": 1.5})", number("Missing"), At(kPlayer + R"(, key "Missing")", kNumberError)},
      {R"({"A": "1.5"})", number("A"), At(kPlayer + R"(, key "A")", kNumberError)},
      {R"({"V": [3, 4, 5]})", vect("V"), "3,4,0"},
      {R"({"V": [3]})", vect("V"), At(kPlayer + R"(, key "V[1]")", kNumberError)},
      {R"({"V": []})", vect("V"), At(kPlayer + R"(, key "V[0]")", kNumberError)},
      {R"({"V": [3, "4"]})", vect("V"), At(kPlayer + R"(, key "V[1]")", kNumberError)},
      {R"({"V": 3})", vect("V"), At(kPlayer + R"(, key "V")", kArrayError)},
      {R"({"V": [3, 4]})", vect("Missing"), At(kPlayer + R"(, key "Missing")", kArrayError)},
  };
  // The key path names the first element that failed: [3] fails at V[1] and [] at V[0]. A missing
  // key reports the type wanted, number or array, rather than a separate missing-key error.
  for (const Case& c : cases) {
    EXPECT_EQ(Player(R"({"Player": )" + c.player + hero + "}", c.getter), c.expected)
        << c.player;
  }
}

TEST_F(PropertyFiles, EnemyGetters) {
  const auto energy = [](const EnemyProperty& p) { return Show(p.GetEnergy()); };
  const auto border = [](const EnemyProperty& p) { return Show(p.GetVanishBorder()); };
  // Nested keys appear in errors joined by a dot, as in "Energy.Fe".
  const std::string kCarrot = kEnemyFile + R"(: record "Carrot")";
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
      {R"({"Energy": {"Fe": "2"}})", energy, At(kCarrot + R"(, key "Energy.Fe")", kNumberError)},
      {R"({})", energy, At(kCarrot + R"(, key "Energy")", kObjectError)},
      {R"({"Energy": [1]})", energy, At(kCarrot + R"(, key "Energy")", kObjectError)},
      {R"({"VanishBorder": {}})", border, "-1e+08,1e+08,-1e+08,1e+08"},
      {R"({"VanishBorder": {"Left": -50, "Bottom": 600}})", border, "-50,1e+08,-1e+08,600"},
      {R"({"VanishBorder": {"Left": "x"}})", border,
       At(kCarrot + R"(, key "VanishBorder.Left")", kNumberError)},
      {R"({"HitSEName": 5})",
       [](const EnemyProperty& p) { return p.Text("HitSEName"); },
       At(kCarrot + R"(, key "HitSEName")", kTextError)},
      {R"({"HitSEName": "se_hit.wav"})",
       [](const EnemyProperty& p) { return p.Text("HitSEName"); }, "se_hit.wav"},
  };
  // Radish comes before Carrot in the file, but only Carrot is asked for. Missing or null energy
  // fields read as 0, and missing border sides default to -1e+08 for Left and Top and 1e+08 for
  // Right and Bottom.
  for (const Case& c : cases) {
    EXPECT_EQ(Enemy(R"({"Radish": {}, "Carrot": )" + c.carrot + "}", c.getter), c.expected)
        << c.carrot;
  }
}

TEST_F(PropertyFiles, RecordChecksRaiseTheObjectErrorNamingFileAndRecord) {
  const auto loaded = [](const PlayerProperty& p) { return p.Record()->recordName; };
  // `levels` objects, one inside the other, as the record "Player".
  const auto nested = [](int levels) {
    std::string json;
    for (int i = 1; i < levels; ++i) json += R"({"a": )";
    json += "{}" + std::string(levels - 1, '}');
    return R"({"Player": )" + json + R"(, "HeroPlayer": {}})";
  };
  // An empty reason leaves out the parentheses altogether.
  const auto refused = [](const std::string& why, const std::string& record) {
    return At(kPlayerFile + (why.empty() ? "" : " (" + why + ")") + ": record \"" + record + "\"",
              kObjectError);
  };
  std::string repeated;
  // 50,000 unclosed objects, 250,000 bytes: the expected reason is the depth limit, not a syntax
  // error.
  for (int i = 0; i < 50000; ++i) repeated += R"({"a":)";
  struct Case {
    std::string json;
    std::string expected;
  } cases[] = {
      {R"({"Player": {}, "HeroPlayer": {"X": 1}})", "HeroPlayer"},
      {R"({"Player": {}})", refused("", "HeroPlayer")},
      {R"({"Player": {}, "HeroPlayer": 3})", refused("", "HeroPlayer")},
      {R"([{"Player": {}}])", refused("", "Player")},
      {R"({"Player": {}, "HeroPlayer": {})", refused("syntax error at line 1 near: ", "Player")},
      {"", refused("syntax error at line 1 near: ", "Player")},
      // Nesting is refused before the parser descends into it.
      {repeated, refused("objects or arrays nested deeper than 32", "Player")},
      {nested(kMaxJsonNesting - 1), "HeroPlayer"},
      {nested(kMaxJsonNesting), refused("objects or arrays nested deeper than 32", "Player")},
      {R"({"Player": {"s": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"},
         "HeroPlayer": {}})",
       "HeroPlayer"},
      {R"({"Player":{"a":1e999},"HeroPlayer":{}})",
       refused("a number too large for a double", "Player")},
  };
  // Faults that concern the whole file are reported against the first record, Player. The substr
  // keeps the failure message short for the 250,000-byte case.
  for (const Case& c : cases) EXPECT_EQ(Player(c.json, loaded), c.expected) << c.json.substr(0, 80);

  PlayerProperty property;
  // An unopenable file is reported like a parse failure, with its reason in parentheses and the
  // object error.
  EXPECT_EQ(Outcome([&] {
              property.Load("data/property/none.json", {"Player"});
              return std::string("loaded");
            }),
            At(R"(data/property/none.json (the file cannot be opened): record "Player")",
               kObjectError));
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
    // std::to_string prints six decimals, hence "1.000000".
    return std::to_string(p.Number("HitRange"));
  };
  struct Case {
    std::string json;
    std::string expected;
  } cases[] = {
      {"{\"Carrot\": {\"HitRange\": 1},\0 not json\n\"Radish\": {}}"s, "1.000000"},
      {"{\"Carrot\": {\"HitRange\": 2}\0}\r\n}"s, "2.000000"},
      {"{\"Carrot\": {\0\"HitRange\": 3}}\n"s,  // the record is cut
       At(kEnemyFile + R"( (syntax error at line 2 near: ): record "Carrot")", kObjectError)},
  };
  for (const Case& c : cases) EXPECT_EQ(Enemy(c.json, hitRange), c.expected);
}

TEST_F(PropertyFiles, LoadingAgainReplacesTheRecords) {
  tree_.Write("a.json", R"({"Carrot": {"HitRange": 1}, "Radish": {"HitRange": 2}})");
  EnemyProperty property;
  property.Load("a.json", {"Carrot"});
  property.Load("a.json", {"Radish"});
  EXPECT_EQ(property.Number("HitRange"), 2);
  // Carrot is in the file but was not asked for by the second Load, so reading it by name fails.
  EXPECT_EQ(Outcome([&] { return std::to_string(property.Number("HitRange", "Carrot")); }),
            At(R"(a.json: record "Carrot")", kObjectError));
}

}  // namespace
