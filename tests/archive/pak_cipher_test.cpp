// Where each version takes the key position of file data from, checked on
// the bytes the packer wrote.
#include <gtest/gtest.h>

#include <string>

#include "archive/pak_archive.h"
#include "archive/sha256.h"
#include "archive_test_helpers.h"

namespace {

using archive::PakArchive;
using archive_test::OpenArchive;
using archive_test::TempFolder;

class PakCipherTest : public ::testing::Test {
 protected:
  // Packs the tree stored; returns the archive's bytes and leaves it open.
  std::string Pack(int version) {
    const std::string path = work_ / "c.dat";
    EXPECT_EQ(archive_test::RunPacker({"--store", "--version", std::to_string(version), tree_.Path(), path}), 0);
    archive_.Close();
    EXPECT_EQ(OpenArchive(&archive_, path), 0);
    return archive_test::ReadFile(path);
  }

  // The first `n` bytes of a file as they lie in the archive.
  std::string Raw(const std::string& bytes, const std::string& path, size_t n) {
    const auto entry = archive_.FindFileEntry(path, nullptr);
    EXPECT_TRUE(entry.has_value()) << path;
    if (!entry) return "";
    return bytes.substr(archive_.Header().dataAreaOffset + entry->dataOffset, n);
  }

  TempFolder tree_;
  TempFolder work_;
  PakArchive archive_;
};

const std::string kContent = archive_test::CompressibleBytes(100, 9);

TEST_F(PakCipherTest, Version7CiphersEqualFilesInOtherFoldersDifferently) {
  archive_test::MakeFolder(tree_ / "A");
  archive_test::MakeFolder(tree_ / "B");
  archive_test::WriteFile(tree_ / "A/same.bin", kContent);
  archive_test::WriteFile(tree_ / "B/same.bin", kContent);
  const std::string bytes = Pack(7);
  const std::string a = Raw(bytes, "A\\SAME.BIN", 100);
  EXPECT_NE(a, Raw(bytes, "B\\SAME.BIN", 100));
  // Byte o is ciphered with SHA-256 of "SAME.BINA" from key position size + o.
  const archive::Sha256Hash key = archive::Sha256Digest("SAME.BINA", 9);
  for (size_t o = 0; o < 100; ++o) {
    ASSERT_EQ(static_cast<uint8_t>(a[o] ^ kContent[o]), key[(100 + o) % 32]) << o;
  }
}

TEST_F(PakCipherTest, Versions5And6CipherFromTheSize) {
  archive_test::WriteFile(tree_ / "p.bin", kContent);
  archive_test::WriteFile(tree_ / "q.bin", kContent + "!");
  const archive::PakKey12 k12 = archive::PakMakeKey12(nullptr);
  for (int version : {5, 6}) {
    const std::string bytes = Pack(version);
    const std::string p = Raw(bytes, "P.BIN", 100);
    EXPECT_NE(p, Raw(bytes, "Q.BIN", 100)) << version;
    for (size_t o = 0; o < 100; ++o) {
      ASSERT_EQ(static_cast<uint8_t>(p[o] ^ kContent[o]), k12[(100 + o) % 12]) << version << " " << o;
    }
  }
}

TEST_F(PakCipherTest, Versions0To4CipherFromTheFileOffset) {
  archive_test::WriteFile(tree_ / "p.bin", kContent);
  archive_test::WriteFile(tree_ / "q.bin", kContent);
  const archive::PakKey12 k12 = archive::PakMakeKey12(nullptr);
  for (int version : {0, 3, 4}) {
    const std::string bytes = Pack(version);
    // Equal files at offsets 100 apart (not a multiple of 12) differ.
    const std::string q = Raw(bytes, "Q.BIN", 100);
    EXPECT_NE(Raw(bytes, "P.BIN", 100), q) << version;
    const uint64_t at = archive_.Header().dataAreaOffset + archive_.FindFileEntryOld("Q.BIN")->dataOffset;
    for (size_t o = 0; o < 100; ++o) {
      ASSERT_EQ(static_cast<uint8_t>(q[o] ^ kContent[o]), k12[(at + o) % 12]) << version << " " << o;
    }
  }
}

}  // namespace
