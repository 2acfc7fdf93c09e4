// The committed archives, byte for byte as worked out by hand, and the
// packer reproducing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/pak_keys.h"
#include "archive/sha256.h"
#include "archive_test_helpers.h"

namespace {

using archive_test::ReadFile;

const std::string kFixtures = std::string(TAVRINEK_SOURCE_DIR) + "/tests/fixtures/archive/";

std::string Bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

// 2000-01-01 00:00:00 UTC as a file time, little-endian.
const std::string kTime = Bytes({0x00, 0x40, 0x6D, 0x25, 0xEB, 0x53, 0xBF, 0x01});

TEST(PakFixture, Version1StoredDeciphersToTheHandWrittenLayout) {
  const std::string plain =
      // Header: magic, version 1, table block 124 bytes, data area at 24,
      // table block at 27, file table at 28, folder table at 108.
      Bytes({0x44, 0x58, 0x01, 0x00, 124, 0, 0, 0, 24, 0, 0, 0, 27, 0, 0, 0, 28, 0, 0, 0, 108, 0, 0, 0}) +
      "Hi!" +  // the data area
      // Names: the root (units 1, checksum 0, empty), then HI.TXT (units 2,
      // checksum 0x1BF = 'H'+'I'+'.'+'T'+'X'+'T').
      Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0}) + Bytes({2, 0, 0xBF, 0x01}) + "HI.TXT" + Bytes({0, 0}) + "HI.TXT" +
      Bytes({0}) +
      // File entries of 40 bytes: the root folder (name 0, attributes 0x10,
      // directory entry 0, size 0), then HI.TXT (name 9, 0x20, data 0, size 3).
      Bytes({0, 0, 0, 0, 0x10, 0, 0, 0}) + kTime + kTime + kTime + Bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
      Bytes({9, 0, 0, 0, 0x20, 0, 0, 0}) + kTime + kTime + kTime + Bytes({0, 0, 0, 0, 3, 0, 0, 0}) +
      // The root's directory entry: own entry 0, no parent, 1 entry from 40.
      Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 40, 0, 0, 0});
  ASSERT_EQ(plain.size(), 151u);
  // Version 1 ciphers every byte with the default K12 from its own offset.
  std::string file = ReadFile(kFixtures + "v1_stored.dat");
  archive::PakXorKey12(file.data(), file.size(), 0, archive::PakMakeKey12(nullptr));
  EXPECT_EQ(file, plain);

  archive::PakArchive archive;
  ASSERT_EQ(archive_test::OpenArchive(&archive, kFixtures + "v1_stored.dat"), 0);
  std::string read;
  ASSERT_TRUE(archive_test::ReadArchiveFile(archive, "hi.txt", &read));
  EXPECT_EQ(read, "Hi!");
}

TEST(PakFixture, Version7PackedWithKeyText) {
  const std::string file = ReadFile(kFixtures + "v7_packed_key.dat");
  ASSERT_EQ(file.size(), 356u);
  // Header with K32 = SHA-256("K"): version 7, data area at 48.
  std::string header = file.substr(0, 48);
  archive::PakXorKey32(header.data(), header.size(), 0, archive::PakMakeKey32("K"));
  EXPECT_EQ(header.substr(0, 4), Bytes({0x44, 0x58, 7, 0}));
  EXPECT_EQ(header.substr(8, 8), Bytes({48, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(header.substr(40, 8), Bytes({0xA4, 0x03, 0, 0, 0, 0, 0, 0}));  // code page 932
  // The only file's block, ciphered with SHA-256("K" "AB.TXT" "D") from key
  // position 20 (its size): 20 bytes expanded, 14 packed, escape 0x00 (the
  // rarest byte), literals 'a' 'b', then 18 bytes from distance 2
  // (k = 14 << 3 = 112, written as 113 because it is not below the escape).
  std::string block = file.substr(48, 14);
  const archive::Sha256Hash key = archive::Sha256Digest("KAB.TXTD", 8);
  archive::PakXorKey32(block.data(), block.size(), 20, key);
  EXPECT_EQ(block, Bytes({20, 0, 0, 0, 14, 0, 0, 0, 0, 'a', 'b', 0, 113, 1}));

  archive::PakArchive archive;
  EXPECT_EQ(archive_test::OpenArchive(&archive, kFixtures + "v7_packed_key.dat"), -1);
  ASSERT_EQ(archive_test::OpenArchive(&archive, kFixtures + "v7_packed_key.dat", "K"), 0);
  std::string read;
  ASSERT_TRUE(archive_test::ReadArchiveFile(archive, "D/ab.txt", &read));
  EXPECT_EQ(read, "abababababababababab");
}

TEST(PakFixture, PackerReproducesTheFixtures) {
  archive_test::TempFolder one;
  archive_test::TempFolder two;
  archive_test::TempFolder out;
  archive_test::WriteFile(one / "HI.TXT", "Hi!");
  archive_test::MakeFolder(two / "D");
  archive_test::WriteFile(two / "D/ab.txt", "abababababababababab");
  ASSERT_EQ(archive_test::RunPacker({"--version", "1", "--fixed-time", one.Path(), out / "1.dat"}), 0);
  ASSERT_EQ(archive_test::RunPacker({"--version", "7", "--key", "K", "--fixed-time", two.Path(), out / "7.dat"}), 0);
  EXPECT_EQ(ReadFile(out / "1.dat"), ReadFile(kFixtures + "v1_stored.dat"));
  EXPECT_EQ(ReadFile(out / "7.dat"), ReadFile(kFixtures + "v7_packed_key.dat"));
}

}  // namespace
