// The end flag, seeking and positions of PakFileStream, for stored and
// packed files.
#include "archive/pak_file_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/pak_archive.h"
#include "archive_test_helpers.h"

namespace {

using archive::PakFileStream;

class PakFileStreamTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    archive_test::WriteFile(tree_ / "f.txt", content_);
    std::vector<std::string> args{"--version", "6", tree_.Path(), work_ / "s.dat"};
    if (GetParam()) args.insert(args.begin(), "--store");
    ASSERT_EQ(archive_test::RunPacker(args), 0);
    ASSERT_EQ(archive_test::OpenArchive(&archive_, work_ / "s.dat"), 0);
    ASSERT_EQ(stream_.Open(archive_, "F.TXT"), 0);
    ASSERT_EQ(stream_.IsPacked(), !GetParam());
  }

  archive_test::TempFolder tree_;
  archive_test::TempFolder work_;
  const std::string content_ = archive_test::CompressibleBytes(1000, 4);
  archive::PakArchive archive_;
  PakFileStream stream_;
};

TEST_P(PakFileStreamTest, EndFlagIsSetOnlyByAReadThatStartsAtTheEnd) {
  char buffer[2000];
  EXPECT_EQ(stream_.Size(), 1000u);
  ASSERT_EQ(stream_.Seek(990, 0), 0);
  EXPECT_EQ(stream_.Read(buffer, 100), 10);
  EXPECT_EQ(std::string(buffer, 10), content_.substr(990));
  EXPECT_EQ(stream_.Eof(), 0);
  EXPECT_EQ(stream_.Tell(), 1000u);
  EXPECT_EQ(stream_.Read(buffer, 100), 0);
  EXPECT_EQ(stream_.Eof(), -1);
  EXPECT_EQ(stream_.Read(buffer, 100), 0);
  stream_.Seek(0, 1);
  EXPECT_EQ(stream_.Eof(), 0);
  EXPECT_EQ(stream_.IdleCheck(), 1);
}

TEST_P(PakFileStreamTest, SeekClampsToTheFile) {
  struct Row {
    int64_t offset;
    int origin;
    uint64_t position;
  };
  const Row rows[] = {
      {-5, 0, 0}, {5000, 0, 1000}, {100, 0, 100}, {-30, 1, 70},   {-200, 1, 0},
      {-1, 2, 999}, {1, 2, 1000},  {7, 9, 7},     {INT64_MIN, 1, 0}, {INT64_MAX, 2, 1000},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(stream_.Seek(row.offset, row.origin), 0);
    EXPECT_EQ(stream_.Tell(), row.position) << row.offset << " " << row.origin;
  }
  char buffer[4];
  stream_.Seek(-4, 2);
  ASSERT_EQ(stream_.Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), content_.substr(996));
}

TEST_P(PakFileStreamTest, CloseForgetsTheFile) {
  char buffer[4];
  EXPECT_EQ(stream_.Close(), 0);
  EXPECT_FALSE(stream_.IsOpen());
  EXPECT_EQ(stream_.Read(buffer, 4), 0);
  EXPECT_EQ(stream_.Open(archive_, "NONE.TXT"), -1);
  EXPECT_FALSE(stream_.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(StoredAndPacked, PakFileStreamTest, ::testing::Bool());

}  // namespace
