// The stage map parses the way the ships read it and gives a playable ground.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data_set_files.h"

namespace {

// Free text, "<map_start>", a count, that many "kind,number" tokens, ... "<end>".
std::vector<int> ReadKinds(const std::vector<std::string>& tokens) {
  std::vector<int> kinds;
  for (std::size_t i = 0; i < tokens.size() && tokens[i] != "<end>"; ++i) {
    if (tokens[i] != "<map_start>" || i + 1 >= tokens.size()) continue;
    int count = 0;
    if (std::sscanf(tokens[++i].c_str(), "%d", &count) != 1) continue;
    for (int n = 0; n < count && i + 1 < tokens.size(); ++n) {
      int kind = 0, second = 0;
      if (std::sscanf(tokens[++i].c_str(), "%d,%d", &kind, &second) != 2) kind = 0;
      kinds.push_back(kind);
    }
  }
  return kinds;
}

TEST(StageMap, UsesShipKindsOnlyAndKeepsTheGroundOnScreen) {
  const auto kinds = ReadKinds(data_test::ScanTokensThroughKit(data_test::DataRoot() / "stage/map_origin.txt"));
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
