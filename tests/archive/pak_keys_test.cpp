#include "archive/pak_keys.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <numeric>
#include <string>
#include <vector>

#include "archive/pak_constants.h"
#include "archive_test_helpers.h"

namespace {

using archive::PakKey12;

TEST(PakMakeKey12, Table) {
  struct Row {
    const char* text;
    PakKey12 key;
  };
  // Texts of 1, 5, 11, 12 and 13 bytes: shorter texts repeat from their
  // start, longer ones are cut to 12 bytes; then each byte is scrambled.
  const Row rows[] = {
      {"Z", {0x00, 0xA5, 0xD2, 0x4B, 0x99, 0x56, 0xA5, 0x69, 0xCC, 0xD2, 0x4D, 0x96}},
      {"QMTYV", {0x0B, 0xB2, 0xA2, 0x4D, 0x95, 0x37, 0xB2, 0x51, 0xCF, 0xD4, 0xFD, 0x53}},
      {"abcdefghijk", {0x3B, 0x9D, 0x1B, 0x37, 0xA6, 0xD1, 0x98, 0xA1, 0xFF, 0xCA, 0x5E, 0x58}},
      {"abcdefghijkl", {0x3B, 0x9D, 0x1B, 0x37, 0xA6, 0xD1, 0x98, 0xA1, 0xFF, 0xCA, 0x5E, 0x1B}},
      {"abcdefghijklm", {0x3B, 0x9D, 0x1B, 0x37, 0xA6, 0xD1, 0x98, 0xA1, 0xFF, 0xCA, 0x5E, 0x1B}},
      {nullptr, {0xFF, 0x5A, 0x2D, 0xB4, 0x66, 0xA9, 0x5A, 0x96, 0x33, 0x2D, 0xB2, 0x69}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(archive::PakMakeKey12(row.text), row.key) << (row.text ? row.text : "(none)");
  }
}

TEST(PakMakeKey12, EmptyTextIsNoText) {
  EXPECT_EQ(archive::PakMakeKey12(""), archive::PakMakeKey12(static_cast<const char*>(nullptr)));
  EXPECT_EQ(archive::PakMakeKey32(""), archive::PakMakeKey32("QMTYV"));
}

// The key probe tests the magic in the first two bytes: the three keys an
// archive without key text may be written with must differ there.
TEST(PakKeys, DefaultKeysDifferInTheirFirstTwoBytes) {
  const PakKey12 k12 = archive::PakMakeKey12(nullptr);
  const archive::PakKey32 k32 = archive::PakMakeKey32("");
  const PakKey12 fallback = archive::PakFallbackKey12();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(k12[i], k32[i]);
    EXPECT_NE(k12[i], fallback[i]);
    EXPECT_NE(k32[i], fallback[i]);
  }
  EXPECT_EQ(fallback[0], 0x00);
}

TEST(PakXorKey, EqualsTheByteRuleFromEveryPositionAndLength) {
  const PakKey12 k12 = archive::PakMakeKey12("key");
  const archive::PakKey32 k32 = archive::PakMakeKey32("key");
  std::string plain(100, '\0');
  std::iota(plain.begin(), plain.end(), 0);
  for (uint64_t position : {0ull, 1ull, 11ull, 12ull, 31ull, 1000000007ull}) {
    for (size_t length : {0u, 1u, 12u, 13u, 32u, 33u, 100u}) {
      std::string a = plain.substr(0, length);
      std::string b = a;
      archive::PakXorKey12(a.data(), length, position, k12);
      archive::PakXorKey32(b.data(), length, position, k32);
      for (size_t i = 0; i < length; ++i) {
        ASSERT_EQ(static_cast<uint8_t>(a[i]), static_cast<uint8_t>(plain[i] ^ k12[(position + i) % 12]));
        ASSERT_EQ(static_cast<uint8_t>(b[i]), static_cast<uint8_t>(plain[i] ^ k32[(position + i) % 32]));
      }
    }
  }
}

TEST(PakReadXorKey, ReadsFromTheOffsetAndReportsTheBytesRead) {
  archive_test::TempFolder folder;
  const std::string path = folder / "bytes";
  archive_test::WriteFile(path, "0123456789");
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const PakKey12 key = archive::PakMakeKey12("k");
  char buffer[16];
  // -1: the key position is the file offset.
  ASSERT_EQ(archive::PakReadXorKey12(buffer, 4, fd, 3, key, -1), 4);
  archive::PakXorKey12(buffer, 4, 3, key);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  // Past the end only the bytes there are read.
  EXPECT_EQ(archive::PakReadXorKey12(buffer, 16, fd, 7, key, 0), 3);
  EXPECT_EQ(archive::PakReadXorKey32(buffer, 16, fd, 10, archive::PakMakeKey32(""), 0), 0);
  ::close(fd);
}

}  // namespace
