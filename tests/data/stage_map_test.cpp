// The stage map parses the way the ships read it and gives a playable ground.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "data_set_files.h"

namespace {

// Free text, "<map_start>", a count, that many "kind,number" tokens, ... "<end>".
std::vector<int> ReadKinds(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> kinds;
  for (std::string token; in >> token && token != "<end>";) {
    if (token != "<map_start>") continue;
    int count = 0;
    if (!(in >> token) || std::sscanf(token.c_str(), "%d", &count) != 1) continue;
    for (int i = 0; i < count && in >> token; ++i) {
      int kind = 0, second = 0;
      if (std::sscanf(token.c_str(), "%d,%d", &kind, &second) != 2) kind = 0;
      kinds.push_back(kind);
    }
  }
  return kinds;
}

TEST(StageMap, UsesShipKindsOnlyAndKeepsTheGroundOnScreen) {
  const auto kinds = ReadKinds(data_test::ReadFile(data_test::DataRoot() / "stage/map_origin.txt"));
  ASSERT_FALSE(kinds.empty());
  int ups = 0, downs = 0;
  for (int k : kinds) {
    EXPECT_TRUE(k >= 1 && k <= 3) << "kind " << k;  // anything else is a gap: a certain fall
    ups += k == 2;
    downs += k == 3;
  }
  EXPECT_EQ(ups, downs);  // the ground comes back to its level every cycle

  // Ramps up are raised before the ship is made, ramps down after.
  int y = 400;
  for (int k : kinds) {
    if (k == 2) y -= 64;
    EXPECT_GE(y, 208);
    EXPECT_LE(y, 464);
    if (k == 3) y += 64;
  }
  EXPECT_EQ(y, 400);
}

}  // namespace
