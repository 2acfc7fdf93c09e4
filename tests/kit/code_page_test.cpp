/*
 * Checks kit's code-page helpers against fixed byte strings: normalizing a code page number,
 * measuring and reading one character, upper-casing in place, finding where zero-terminated text
 * ends, converting to and from UTF-16, and spelling ASCII in a code page. Each table-driven test
 * streams the code page into its failure message so a failing row can be found. The rows read
 * two-byte units low byte first for 1200 and high byte first for 1201, and four-byte units the
 * same two ways for 32766 and 32767.
 */
#include "kit/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, UnknownNumbersCountAs932) {
  // Zero gets no special treatment: it falls to 932 like any other unlisted number.
  EXPECT_EQ(kit::NormalizeCodePage(12345), 932);
  EXPECT_EQ(kit::NormalizeCodePage(0), 932);
  for (int known : {932, 936, 949, 950, 1200, 1201, 1252, 32764, 32766, 32767, 65001}) {
    EXPECT_EQ(kit::NormalizeCodePage(static_cast<uint32_t>(known)), known);
  }
}

TEST(CodePage, CharacterLengths) {
  struct Row {
    int codePage;
    std::string text;
    size_t bytes;
    uint32_t value;
  };
  // A two-byte character's value joins its bytes as lead << 8 | trail, so 0x83 then 0x5C gives
  // 0x835C. A lead byte with nothing after it is measured as one byte, and its value is the byte
  // itself.
  const Row rows[] = {
      {932, "\x83\x5C", 2, 0x835C},   // ソ: the trail byte is no backslash
      {932, "\x83", 1, 0x83},         // a lead byte cut at the end
      {932, "\xA1X", 1, 0xA1},        // half-width katakana: one byte
      {932, "\\", 1, '\\'},
      {936, "\xFE\x41", 2, 0xFE41},
      {1252, "\xE9", 1, 0xE9},
      {65001, "\xE3\x82\xBD!", 3, 0x1E3},
      {65001, "\xE3\x82", 2, 0x1E3},  // cut sequence
      {1200, std::string("\\\0", 2), 2, '\\'},
      {1200, std::string("\x5C\x83", 2), 2, 0x835C},
      {1200, std::string("\x3D\xD8\x00\xDE", 4), 4, 0x10000},  // a surrogate pair
      {1201, std::string("\0a", 2), 2, 'a'},
      {32766, std::string("a\0\0\0", 4), 4, 'a'},
      {32767, std::string("\0\0\0a", 4), 4, 'a'},
  };
  for (const Row& row : rows) {
    const kit::CodePageChar c = kit::CodePageCharAt(row.codePage, row.text);
    EXPECT_EQ(c.bytes, row.bytes) << row.codePage;
    EXPECT_EQ(c.value, row.value) << row.codePage;
  }
}

TEST(CodePage, UpperCasesOnlyAToZAndNeverATrailByte) {
  struct Row {
    int codePage;
    std::string text;
    std::string upper;
  };
  // The 1200 and 1201 rows end in a unit whose low byte equals 'a'. That unit stays as it is
  // because only whole units from a to z change, just as the 932 trail byte 0x63 does.
  const Row rows[] = {
      {932, "abz{\x83\x63x", "ABZ{\x83\x63X"},  // ツ keeps its trail byte 'c'
      {1252, "\xE9t\xE9", "\xE9T\xE9"},
      {65001, "\xC3\xA9tude", "\xC3\xA9TUDE"},
      {1200, std::string("a\0\x61\x30", 4), std::string("A\0\x61\x30", 4)},
      {1201, std::string("\0a\x30\x61", 4), std::string("\0A\x30\x61", 4)},
  };
  for (const Row& row : rows) {
    std::string text = row.text;
    kit::CodePageUpperCase(row.codePage, text.data(), text.size());
    EXPECT_EQ(text, row.upper) << row.codePage;
  }
}

TEST(CodePage, TextLengthEndsAtTheZeroCharacter) {
  EXPECT_EQ(kit::CodePageTextBytes(932, std::string("ab\0cd", 5)), 2u);
  // UTF-16: the zero unit counts, not two zero bytes across units.
  EXPECT_EQ(kit::CodePageTextBytes(1200, std::string("a\0\0b\0\0", 6)), 4u);
  // Here bytes 2 and 3 form the zero unit, so the length is 2 bytes.
  EXPECT_EQ(kit::CodePageTextBytes(1200, std::string("a\0\0\0b\0", 6)), 2u);
  EXPECT_EQ(kit::CodePageTextBytes(65001, "abc"), 3u);
}

TEST(CodePage, ConversionsToAndFromUtf16) {
  struct Row {
    int codePage;
    std::string bytes;
    std::u16string wide;
  };
  const Row rows[] = {
      {932, "\x83\x5C\x95\x5C.png", u"ソ表.png"},
      {932, "\x81\x60", u"\uFF5E"},  // CP932's wave dash, not Shift-JIS's
      {65001, "\xE3\x82\xBD", u"ソ"},
      {1200, std::string("\xBD\x30", 2), u"ソ"},
      {1201, std::string("\x30\xBD", 2), u"ソ"},
      {1252, "\x80", u"\u20AC"},
      {32764, "\x80", u"\u20AC"},
      {32766, std::string("\xBD\x30\0\0", 4), u"ソ"},
      {949, "\xB0\xA1", u"\uAC00"},
  };
  // Each row is checked both ways, so the bytes must survive the round trip exactly.
  for (const Row& row : rows) {
    std::u16string wide;
    EXPECT_TRUE(kit::CodePageToUtf16(row.codePage, row.bytes, &wide)) << row.codePage;
    EXPECT_EQ(wide, row.wide) << row.codePage;
    std::string back;
    EXPECT_TRUE(kit::Utf16ToCodePage(row.codePage, row.wide, &back)) << row.codePage;
    EXPECT_EQ(back, row.bytes) << row.codePage;
  }
}

TEST(CodePage, BadSequencesAreReportedAndReplaced) {
  std::u16string wide;
  // A failed conversion still yields text: the bad byte becomes U+FFFD and the bytes after it are
  // still converted.
  EXPECT_FALSE(kit::CodePageToUtf16(65001, "a\xFF" "b", &wide));
  EXPECT_EQ(wide, u"a\uFFFDb");
  std::string bytes;
  EXPECT_FALSE(kit::Utf16ToCodePage(932, u"a\u00E9b", &bytes));  // é is not in CP932
  EXPECT_EQ(bytes, "a?b");
}

TEST(CodePage, AsciiInCodePage) {
  EXPECT_EQ(kit::AsciiInCodePage(932, ".."), "..");
  EXPECT_EQ(kit::AsciiInCodePage(1200, "."), std::string(".\0", 2));
  EXPECT_EQ(kit::AsciiInCodePage(32767, "."), std::string("\0\0\0.", 4));
}

}  // namespace
