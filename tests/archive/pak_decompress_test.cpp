// Expansion of packed blocks, whole into memory and piece by piece into a
// file: the tokens, the copies, the damage both refuse, and the references
// the piecewise expansion reads back from its file.
#include "archive/pak_decompress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "archive/pak_constants.h"
#include "archive/temporary_file.h"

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

// Pieces far smaller than the blocks of the tests: a window just long
// enough for the longest reference, and pieces of the block that split
// tokens anywhere.
const archive::PakExpandPieces kSmallPieces[] = {
    {archive::kMaxMatchLength, archive::kMaxMatchLength, 64},
    {archive::kMaxMatchLength + 1000, archive::kMaxMatchLength + 17, 101},
    {20000, 70000, 4096},
};

// A temporary file the piecewise expansion writes into.
class ExpansionFile {
 public:
  ExpansionFile() : descriptor_(archive::OpenTemporaryFile()) {}
  ~ExpansionFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int descriptor() const { return descriptor_; }

  // The block expanded into the file in `pieces`, read back; "<damaged>"
  // when refused as damaged, "<result N>" for another refusal.
  std::string Expand(const std::string& block, uint64_t outputBytes, archive::PakExpandPieces pieces) {
    if (ftruncate(descriptor_, 0) != 0) return "<truncate failed>";
    const archive::PakBlockReader read = [&block](uint64_t offset, void* buffer, size_t bytes) -> int64_t {
      if (offset >= block.size()) return 0;
      const size_t n = std::min<size_t>(bytes, block.size() - offset);
      std::memcpy(buffer, block.data() + offset, n);
      return static_cast<int64_t>(n);
    };
    uint64_t expanded = 0;
    const archive::PakExpandResult result =
        archive::PakDecompressToFile(read, block.size(), outputBytes, descriptor_, &expanded, pieces);
    if (result == archive::PakExpandResult::kDamaged) return "<damaged>";
    if (result != archive::PakExpandResult::kExpanded) {
      return "<result " + std::to_string(static_cast<int>(result)) + ">";
    }
    std::string out(expanded, '\0');
    if (pread(descriptor_, out.data(), out.size(), 0) != static_cast<ssize_t>(out.size())) return "<short file>";
    char extra;
    if (pread(descriptor_, &extra, 1, static_cast<off_t>(expanded)) != 0) return "<file too long>";
    return out;
  }

 private:
  int descriptor_;
};

// Expects the same from the piecewise expansion in every size of pieces as
// from the expansion into memory.
void ExpectPiecewiseAlike(ExpansionFile& file, const std::string& block, size_t outputBytes,
                          const std::string& what) {
  const std::string whole = Expand(block, outputBytes);
  for (const archive::PakExpandPieces& pieces : kSmallPieces) {
    ASSERT_TRUE(file.Expand(block, outputBytes, pieces) == whole)
        << what << ", window " << pieces.windowBytes << ", input pieces of " << pieces.inputBytes;
  }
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
  ExpansionFile file;
  for (const Row& row : rows) {
    const std::string block = Block(row.escape, row.tokens, static_cast<uint32_t>(row.expected.size()));
    EXPECT_TRUE(Expand(block, row.expected.size()) == row.expected) << row.what;
    ExpectPiecewiseAlike(file, block, row.expected.size(), row.what);
  }
}

// Every distance against every length near the output's end, where the
// word copies must give way: the same bytes as copying one at a time.
TEST(PakDecompress, CopiesEqualByteByByteCopies) {
  ExpansionFile file;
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
        ExpectPiecewiseAlike(file, block, expected.size(), "copy");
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
  ExpansionFile file;
  for (const Row& row : rows) {
    EXPECT_EQ(Expand(row.block, row.outputBytes), "<damaged>") << row.what;
    for (const archive::PakExpandPieces& pieces : kSmallPieces) {
      EXPECT_EQ(file.Expand(row.block, row.outputBytes, pieces), "<damaged>") << row.what;
    }
  }
}

// Writes a block token by token, and the output it expands to.
class BlockWriter {
 public:
  explicit BlockWriter(uint8_t escape) : escape_(escape) {}

  void Literals(const std::string& bytes) {
    for (const char c : bytes) {
      tokens_.push_back(c);
      if (static_cast<uint8_t>(c) == escape_) tokens_.push_back(c);
    }
    expanded_ += bytes;
  }
  void Reference(size_t distance, size_t length) {
    const size_t l = length - archive::kMinMatchLength;
    const unsigned width = distance <= 0x100 ? 0 : distance <= 0x10000 ? 1 : 2;
    const unsigned k = static_cast<unsigned>(((l & 31) << 3) | (l >= 32 ? 4 : 0) | width);
    tokens_.push_back(static_cast<char>(escape_));
    tokens_.push_back(static_cast<char>(k < escape_ ? k : k + 1));
    if (l >= 32) tokens_.push_back(static_cast<char>(l >> 5));
    for (unsigned i = 0; i <= width; ++i) tokens_.push_back(static_cast<char>((distance - 1) >> (8 * i)));
    for (size_t i = 0; i < length; ++i) expanded_.push_back(expanded_[expanded_.size() - distance]);
  }

  std::string Block() const { return ::Block(escape_, tokens_, static_cast<uint32_t>(expanded_.size())); }
  const std::string& Expanded() const { return expanded_; }

 private:
  uint8_t escape_;
  std::string tokens_;
  std::string expanded_;
};

// Random literals and references: short and overlapping ones, ones about
// as far back as the windows of kSmallPieces, and ones anywhere in the
// output, of every length, so that copies come from the window, from the
// file, and from both at once, and tokens straddle the pieces of the block.
TEST(PakDecompress, PiecewiseExpansionEqualsTheExpansionInMemory) {
  ExpansionFile file;
  for (const uint8_t escape : {uint8_t{0x00}, uint8_t{0x41}, uint8_t{0xFF}}) {
    std::mt19937 random(escape + 7u);
    BlockWriter writer(escape);
    writer.Literals("seed of the block");
    while (writer.Expanded().size() < 3'000'000) {
      const size_t produced = writer.Expanded().size();
      const auto pick = [&random](size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(random);
      };
      const size_t length = pick(0, 3) == 0 ? pick(archive::kMinMatchLength, archive::kMaxMatchLength)
                                            : pick(archive::kMinMatchLength, 80);
      const size_t near = kSmallPieces[pick(0, 2)].windowBytes;
      switch (pick(0, 4)) {
        case 0: {
          std::string bytes(pick(1, 40), '\0');
          for (char& c : bytes) c = static_cast<char>(pick(0, 3) == 0 ? escape : pick(0, 255));
          writer.Literals(bytes);
          break;
        }
        case 1:
          writer.Reference(std::min(produced, pick(1, 24)), length);
          break;
        case 2:
          writer.Reference(std::min(produced, near - 40 + pick(0, 80)), length);
          break;
        default:
          writer.Reference(pick(1, std::min(produced, archive::kMaxMatchDistance)), length);
          break;
      }
    }
    const std::string block = writer.Block();
    ASSERT_EQ(Expand(block, writer.Expanded().size()), writer.Expanded()) << int{escape};
    ExpectPiecewiseAlike(file, block, writer.Expanded().size(), "escape " + std::to_string(escape));
  }
}

// A reference as far back as the format reaches, past the window of the
// piecewise expansion by default as well.
TEST(PakDecompress, FarthestReferenceIsReadBack) {
  BlockWriter writer(0x00);
  std::string marker;
  for (int i = 0; i < 100; ++i) marker.push_back(static_cast<char>(i * 37 + 11));
  writer.Literals(marker + "z");
  while (writer.Expanded().size() < archive::kMaxMatchDistance + 10) {
    writer.Reference(1, std::min(archive::kMaxMatchLength,
                                 archive::kMaxMatchDistance + 10 - writer.Expanded().size()));
  }
  writer.Reference(archive::kMaxMatchDistance, 50);
  ASSERT_EQ(writer.Expanded().substr(writer.Expanded().size() - 50), marker.substr(10, 50));
  ExpansionFile file;
  const std::string block = writer.Block();
  EXPECT_TRUE(file.Expand(block, writer.Expanded().size(), {}) == writer.Expanded());
  ExpectPiecewiseAlike(file, block, writer.Expanded().size(), "farthest reference");
}

// Damage met after many pieces have been written is refused all the same.
TEST(PakDecompress, PiecewiseExpansionRefusesDamageFarIn) {
  BlockWriter writer(0x41);
  writer.Literals("0123456789");
  while (writer.Expanded().size() < 200000) writer.Reference(10, 1000);
  const std::string block = writer.Block();
  const std::string tokens = block.substr(9);
  const uint32_t size = static_cast<uint32_t>(writer.Expanded().size());
  const struct {
    const char* what;
    std::string block;
  } rows[] = {
      {"one byte short", Block(0x41, tokens, size + 1)},
      {"one byte over", Block(0x41, tokens + "x", size)},
      {"reference past the expanded size", Block(0x41, tokens + S({0x41, 0x00, 0}), size + 3)},
      {"token cut at the end", Block(0x41, tokens + S({0x41}), size)},
      {"width code 3 at the end", Block(0x41, tokens + S({0x41, 0x03, 0, 0, 0, 0}), size + 4)},
  };
  ExpansionFile file;
  for (const auto& row : rows) {
    EXPECT_EQ(Expand(row.block, size + 8), "<damaged>") << row.what;
    for (const archive::PakExpandPieces& pieces : kSmallPieces) {
      EXPECT_EQ(file.Expand(row.block, size + 8, pieces), "<damaged>") << row.what;
    }
  }
}

TEST(PakDecompress, PiecewiseExpansionTellsFailedReadsAndWrites) {
  BlockWriter writer(0x00);
  writer.Literals("abcdefgh");
  while (writer.Expanded().size() < 100000) writer.Reference(8, 500);
  const std::string block = writer.Block();
  const archive::PakBlockReader read = [&block](uint64_t offset, void* buffer, size_t bytes) -> int64_t {
    const size_t n = std::min<size_t>(bytes, block.size() - offset);
    std::memcpy(buffer, block.data() + offset, n);
    return static_cast<int64_t>(n);
  };
  const archive::PakBlockReader failsLater = [&](uint64_t offset, void* buffer, size_t bytes) -> int64_t {
    return offset > 100 ? -1 : read(offset, buffer, bytes);
  };
  const archive::PakBlockReader comesShort = [&](uint64_t offset, void* buffer, size_t bytes) -> int64_t {
    return read(offset, buffer, bytes) / 2;
  };
  uint64_t expanded = 0;
  const archive::PakExpandPieces pieces{archive::kMaxMatchLength, archive::kMaxMatchLength, 64};
  ExpansionFile file;
  EXPECT_EQ(archive::PakDecompressToFile(failsLater, block.size(), 1 << 20, file.descriptor(), &expanded, pieces),
            archive::PakExpandResult::kReadFailed);
  EXPECT_EQ(archive::PakDecompressToFile(comesShort, block.size(), 1 << 20, file.descriptor(), &expanded, pieces),
            archive::PakExpandResult::kReadFailed);
  // A descriptor open for reading alone cannot be written.
  const int readOnly = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(archive::PakDecompressToFile(read, block.size(), 1 << 20, readOnly, &expanded, pieces),
            archive::PakExpandResult::kWriteFailed);
  close(readOnly);
  EXPECT_EQ(archive::PakDecompressToFile(read, block.size(), 1 << 20, file.descriptor(), &expanded, pieces),
            archive::PakExpandResult::kExpanded);
  EXPECT_EQ(expanded, writer.Expanded().size());
}

}  // namespace
