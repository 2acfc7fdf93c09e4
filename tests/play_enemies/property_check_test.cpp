// Enemy property values that the movement would turn into a division by zero
// or a draw with a negative range are refused when the file is read.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "enemy_world.h"
#include "game/startup/fatal_error.h"
#include "game/startup/preview.h"
#include "game/state/enemy_property.h"
#include "game/state/enemy_property_check.h"
#include "kit/log.h"
#include "support/data_tree.h"

namespace enemy_test {
namespace {

// The check's error text for the fixture with one kind's members replaced;
// empty when the values pass.
std::string CheckError(const std::string& kind, const std::string& members) {
  test_support::DataTree tree;
  tree.Write("enemy_data.json", FixtureEnemyData({{kind, members}}));
  EnemyProperty property;
  property.Load("enemy_data.json", {kind});
  try {
    CheckEnemyPropertyValues(property, kind, "enemy_data.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(EnemyPropertyCheck, RefusesDivisorsOfZeroAndNegativeRanges) {
  struct Case {
    const char* kind;
    const char* members;
    const char* error;  // "" when accepted
  };
  const Case cases[] = {
      {"Shobon", R"({"ArrangeARatio": 0})",
       R"(enemy_data.json: record "Shobon", key "ArrangeARatio": 0 must not be 0)"},
      {"Shobon", R"({"ArrangeCRatio": 0})", R"(key "ArrangeCRatio": 0 must not be 0)"},
      {"Wasabi", R"({"TransAngleRange": -0.5})",
       R"(record "Wasabi", key "TransAngleRange": -0.5 must not be negative)"},
      {"Wasabi", R"({"TransRandomSpeed": -2})",
       R"(key "TransRandomSpeed": -2 must not be negative)"},
      {"Wasabi", R"({"TransRandomSpeed": 1e9})", "is too large for a random range"},
      {"Carrot", R"({"RandomSpeed": 1e9})", "is too large for a random range"},
      {"Carrot", R"({"HitRange": 3e9})", "is too large for a whole number"},
      // Accepted: the ratio only multiplies here, a negative RandomSpeed draws
      // nothing, a missing key is left to the read that needs it.
      {"Carrot", R"({"ArrangeARatio": 0})", ""},
      {"Carrot", R"({"RandomSpeed": -1})", ""},
      {"Wasabi", R"({"TransAngleRange": 0, "TransRandomSpeed": 0})", ""},
      {"Shobon", R"({"ArrangeARatio": null})", ""},
  };
  for (const Case& c : cases) {
    const std::string error = CheckError(c.kind, c.members);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.kind << " " << c.members;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// The start-up stops on such a value as on any other property error.
TEST(EnemyPropertyCheck, StartUpStopsOnARefusedValue) {
  test_support::DataTree tree;
  tree.Write("data/sound/BGM/bgm_title.ogg");
  tree.Write("data/sound/SE/se_select.wav");
  tree.Write("data/graph/title_logo.png");
  tree.Write("data/property/player_data.json",
             R"({"Player": {"EnhanceRate": 1.5}, "HeroPlayer": {"EnhanceRate": 2}})");
  tree.Write("data/property/enemy_data.json",
             FixtureEnemyData({{"Shobon", R"({"ArrangeCRatio": 0})"}}));
  tree.MakeFolder("save");
  kit::test::UseRecordingBackend();
  kit::test::SetLogFileEnabled(false);
  const auto run = [] { [] () noexcept { Preview preview; }(); };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(kFatalErrorExitCode),
              R"(record "Shobon", key "ArrangeCRatio": 0 must not be 0)");
}

}  // namespace
}  // namespace enemy_test
