#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/state/cp932_text.h"

namespace {

TEST(Cp932Text, ConvertsBothWaysAndRefusesWhatHasNoForm) {
  // "総移動距離" in Shift-JIS.
  const std::string distance = "\x91\x8D\x88\xDA\x93\xAE\x8B\x97\x97\xA3";
  EXPECT_EQ(Utf8ToCp932("総移動距離"), distance);
  EXPECT_EQ(Cp932ToUtf8(distance), "総移動距離");
  // 0x8160 is the full-width tilde in code page 932 (not the wave dash).
  EXPECT_EQ(Cp932ToUtf8("\x81\x60"), "\xEF\xBD\x9E");
  EXPECT_EQ(Utf8ToCp932("plain"), "plain");
  EXPECT_EQ(Utf8ToCp932("\xE2\x82\xAC"), std::nullopt);  // the euro sign has no form
  EXPECT_EQ(Utf8ToCp932("bad \xFF byte"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8("\x81"), std::nullopt);  // a lead byte without its trail
}

}  // namespace
