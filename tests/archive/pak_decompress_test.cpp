#include "archive/pak_decompress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// A block with the given escape byte and tokens; the packed size is the
// block's own length unless given.
std::string Block(uint8_t escape, const std::string& tokens, uint32_t expanded, int64_t packed = -1) {
  const uint32_t packedSize = packed < 0 ? static_cast<uint32_t>(9 + tokens.size()) : static_cast<uint32_t>(packed);
  return U32(expanded) + U32(packedSize) + std::string(1, static_cast<char>(escape)) + tokens;
}

// Expands into a buffer of exactly the expanded size; "<damaged>" on -1.
std::string Expand(const std::string& block, size_t outputBytes) {
  std::vector<uint8_t> out(outputBytes + 1);
  const int64_t n = archive::PakDecompress(reinterpret_cast<const uint8_t*>(block.data()), block.size(),
                                           out.data(), outputBytes);
  if (n < 0) return "<damaged>";
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::string S(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(PakDecompress, TokenTable) {
  const std::string abcd = "ABCD";
  const std::string run300(300, 'r');
  const std::string run70000(70000, 's');
  struct Row {
    const char* what;
    uint8_t escape;
    std::string tokens;
    std::string expected;
  };
  const Row rows[] = {
      {"no tokens", 0x00, "", ""},
      {"literals", 0x00, "xyz", "xyz"},
      {"escaped escape 0x00", 0x00, S({0, 0}), S({0})},
      {"escaped escape 0x41", 0x41, S({0x41, 0x41}), "A"},
      {"escaped escape 0xFF", 0xFF, S({0xFF, 0xFF, 'q'}), S({0xFF, 'q'})},
      // k = 0: length 4, one distance byte (3 -> distance 4); with escape 0
      // the code 0 is taken, so k = 0 is written as c = 1.
      {"1-byte distance", 0x00, abcd + S({0x00, 0x01, 3}), "ABCDABCD"},
      {"1-byte distance, escape 0x41", 0x41, "BCDE" + S({0x41, 0x00, 3}), "BCDEBCDE"},
      // k = 1: two distance bytes, 299 = 0x012B -> distance 300.
      {"2-byte distance", 0x00, run300 + S({0x00, 0x02, 0x2B, 0x01}), run300 + "rrrr"},
      // k = 2: three distance bytes, 70000 = 0x011170 -> distance 70001.
      {"3-byte distance", 0x00, "t" + run70000 + S({0x00, 0x03, 0x70, 0x11, 0x01}),
       "t" + run70000 + "tsss"},
      // k = 4 (bit 2): a length byte x = 3 follows: 0 + 3 * 32 + 4 = 100.
      {"length byte", 0x00, abcd + S({0x00, 0x05, 3, 3}), Repeat(abcd, 26)},
      // Distance 1, length 10 (k = 6 << 3 = 48): the last byte ten times.
      {"overlap distance 1", 0x00, "A" + S({0x00, 49, 0}), std::string(11, 'A')},
      // Distance 3, length 12 (k = 8 << 3 = 64) repeats the pattern.
      {"overlap distance 3", 0xFF, "xyz" + S({0xFF, 64, 2}), "xyzxyzxyzxyzxyz"},
      // Escape 0x41, code 0x42: k = 0x41, length 8 + 4 = 12, two distance bytes.
      {"code above the escape", 0x41, "0123456789bc" + S({0x41, 0x42, 11, 0}),
       "0123456789bc0123456789bc"},
      // Escape 0xFF, code 0xFE stays k = 0xFE: length byte and three distance
      // bytes; length 31 + 1 * 32 + 4 = 67, distance 1.
      {"escape 0xFF code 0xFE", 0xFF, "z" + S({0xFF, 0xFE, 1, 0, 0, 0}), std::string(68, 'z')},
  };
  for (const Row& row : rows) {
    const std::string block = Block(row.escape, row.tokens, static_cast<uint32_t>(row.expected.size()));
    EXPECT_TRUE(Expand(block, row.expected.size()) == row.expected) << row.what;
  }
}

// Every distance against every length near the output's end, where the
// word copies must give way: the same bytes as copying one at a time.
TEST(PakDecompress, CopiesEqualByteByByteCopies) {
  const std::string prefix = "0123456789bcdefghijklmnopqrstuvw";  // 32 literals, no escape 0x41
  for (size_t distance = 1; distance <= 32; ++distance) {
    for (size_t length = 4; length <= 40; ++length) {
      for (size_t tail : {size_t{0}, size_t{5}, size_t{20}}) {
        std::string expected = prefix;
        for (size_t i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
        expected += prefix.substr(0, tail);
        const size_t l = length - 4;
        const int k = static_cast<int>(((l & 31) << 3) | (l >= 32 ? 4 : 0));
        std::string tokens = prefix + S({0x41, k < 0x41 ? k : k + 1});
        if (l >= 32) tokens.push_back(static_cast<char>(l >> 5));
        tokens.push_back(static_cast<char>(distance - 1));
        tokens += prefix.substr(0, tail);
        const std::string block = Block(0x41, tokens, static_cast<uint32_t>(expected.size()));
        ASSERT_EQ(Expand(block, expected.size()), expected) << distance << " " << length << " " << tail;
      }
    }
  }
}

TEST(PakDecompress, WithoutOutputReadsTheHeaderOnly) {
  const std::string block = Block(0x00, S({0x00, 0x07}), 123456);  // tokens that would be damaged
  EXPECT_EQ(archive::PakDecompress(reinterpret_cast<const uint8_t*>(block.data()), block.size(), nullptr, 0),
            123456);
}

TEST(PakDecompress, DamagedBlocksFail) {
  const std::string abcd = "ABCD";
  struct Row {
    const char* what;
    std::string block;
    size_t outputBytes;
  };
  const Row rows[] = {
      {"shorter than the header", std::string(8, '\0'), 0},
      {"packed size below 9", Block(0, "", 0, 8), 0},
      {"packed size beyond the block", Block(0, "ab", 2, 12), 2},
      {"escape at the end", Block(0, "ab" + S({0}), 3), 3},
      {"length byte missing", Block(0, abcd + S({0, 5}), 104), 104},
      {"distance bytes missing", Block(0, abcd + S({0, 3, 1}), 8), 8},
      {"width code 3", Block(0, abcd + S({0, 4, 0, 0, 0, 0}), 8), 8},
      {"distance before the start", Block(0, abcd + S({0, 1, 4}), 8), 8},
      {"reference past the expanded size", Block(0, abcd + S({0, 1, 3}), 6), 6},
      {"literals past the expanded size", Block(0, "abcdef", 5), 5},
      {"fewer bytes than the expanded size", Block(0, "abc", 5), 5},
      {"expanded size beyond the output", Block(0, "abc", 3), 2},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Expand(row.block, row.outputBytes), "<damaged>") << row.what;
  }
}

}  // namespace
