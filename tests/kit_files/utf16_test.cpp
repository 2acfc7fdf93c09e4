/*
 * Checks the conversions between UTF-8 and UTF-16. Both directions are tested, and malformed input
 * becomes replacement characters. The bounded copies stop before any character that would not fit
 * whole, counting the terminator.
 */
#include "kit/utf16.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* utf8;
  std::u16string utf16;
};

TEST(Utf16, ConvertsBothWays) {
  const RoundTrip cases[] = {
      {"", u""},
      {"data/graph/x.png", u"data/graph/x.png"},
      {"\xE3\x83\xA2\xE3\x83\xBC\xE3\x83\x89", u"\u30E2\u30FC\u30C9"},  // three kana
      {"\xF0\x9F\x98\x80", u"\U0001F600"},                               // surrogate pair
      {"\xC3\xA9z", u"\u00E9z"},
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(kit::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(kit::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},                 // stray continuation byte
      {"a\xE3\x83", u"a\uFFFD"},               // cut at the end
      {"\xC0\xAF", u"\uFFFD"},                 // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD"},             // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},         // above U+10FFFF
      {"\xFF!", u"\uFFFD!"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::Utf8ToUtf16(c.utf8), c.utf16);
  // A lone surrogate of either half becomes one replacement character in UTF-8.
  EXPECT_EQ(kit::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(kit::Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Utf16, BoundedCopiesNeverSplitACharacter) {
  char16_t wide[3];
  // The three units include the terminator, so "a" plus a two-unit pair would need four.
  kit::CopyUtf16Bounded(wide, 3, u"a\U0001F600");  // the pair does not fit after "a"
  EXPECT_EQ(std::u16string(wide), u"a");
  kit::CopyUtf16Bounded(wide, 3, u"ab");
  EXPECT_EQ(std::u16string(wide), u"ab");

  char narrow[4];
  // Four bytes leave three for text after the terminator, and "a" plus a three-byte character
  // needs four.
  kit::CopyUtf8Bounded(narrow, sizeof(narrow), "a\xE3\x83\xA2");  // 4 bytes in 3
  EXPECT_STREQ(narrow, "a");
  kit::CopyUtf8Bounded(narrow, sizeof(narrow), "abc");
  EXPECT_STREQ(narrow, "abc");
  // A null pointer views as an empty string.
  EXPECT_EQ(kit::Utf16View(nullptr), u"");
}

}  // namespace
