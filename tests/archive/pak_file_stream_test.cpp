// The end flag, seeking and positions of PakFileStream, for stored and
// packed files, and packed files large enough to be expanded into a
// temporary file.
#include "archive/pak_file_stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/pak_archive.h"
#include "archive_test_helpers.h"
#include "support/scoped_environment.h"

namespace {

using archive::PakFileStream;

// What a stream reads from where it stands to its end.
std::string ReadToEnd(PakFileStream& stream) {
  std::string read;
  std::vector<char> buffer(65537);
  for (int64_t n; (n = stream.Read(buffer.data(), buffer.size())) > 0;) read.append(buffer.data(), n);
  return read;
}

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

// A packed file over kPakExpandInMemoryBytes in each way of ciphering the
// packed data (K12 from the file offset, K12 from the size, K32): read in
// pieces and from sought positions it gives the packed bytes, as a small
// file of the same archive does, which stays in memory.
TEST(PakFileStreamLarge, IsExpandedIntoATemporaryFileAndReadsAsTheFile) {
  archive_test::TempFolder tree;
  archive_test::TempFolder work;
  archive_test::TempFolder temporary;
  const test_support::ScopedEnvironment tmpdir("TMPDIR", temporary.Path().c_str());
  const std::string large = archive_test::CompressibleBytes(archive::kPakExpandInMemoryBytes + 12345, 9);
  const std::string small = archive_test::CompressibleBytes(5000, 10);
  archive_test::WriteFile(tree / "large.bin", large);
  archive_test::WriteFile(tree / "small.bin", small);
  for (const int version : {2, 5, 7}) {
    SCOPED_TRACE(version);
    const std::string path = work / ("v" + std::to_string(version) + ".dat");
    ASSERT_EQ(archive_test::RunPacker({"--version", std::to_string(version), tree.Path(), path}), 0);
    archive::PakArchive archive;
    ASSERT_EQ(archive_test::OpenArchive(&archive, path), 0);

    PakFileStream stream;
    ASSERT_EQ(stream.Open(archive, "LARGE.BIN"), 0);
    EXPECT_TRUE(stream.IsPacked());
    EXPECT_TRUE(stream.IsExpandedToFile());
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
    EXPECT_TRUE(ReadToEnd(stream) == large);
    std::vector<char> buffer(65537);
    EXPECT_EQ(stream.Eof(), -1);
    for (const uint64_t at : {uint64_t{0}, uint64_t{1} << 20, uint64_t{large.size() - 3}, uint64_t{777}}) {
      ASSERT_EQ(stream.Seek(static_cast<int64_t>(at), 0), 0);
      const int64_t n = stream.Read(buffer.data(), 5000);
      ASSERT_EQ(n, static_cast<int64_t>(std::min<uint64_t>(5000, large.size() - at)));
      EXPECT_EQ(std::string(buffer.data(), n), large.substr(at, n)) << at;
      EXPECT_EQ(stream.Tell(), at + n);
    }
    EXPECT_EQ(stream.Seek(-10, 2), 0);
    EXPECT_EQ(stream.Read(buffer.data(), 100), 10);
    EXPECT_EQ(std::string(buffer.data(), 10), large.substr(large.size() - 10));

    PakFileStream smallStream;
    ASSERT_EQ(smallStream.Open(archive, "SMALL.BIN"), 0);
    EXPECT_TRUE(smallStream.IsPacked());
    EXPECT_FALSE(smallStream.IsExpandedToFile());
    EXPECT_EQ(smallStream.Read(buffer.data(), buffer.size()), static_cast<int64_t>(small.size()));
    EXPECT_EQ(std::string(buffer.data(), small.size()), small);
    stream.Close();
    EXPECT_FALSE(stream.IsExpandedToFile());
  }
}

// Where no temporary file can be made, or it cannot be written in full, a
// large packed file is expanded into memory as a small one is.
TEST(PakFileStreamLarge, IsExpandedIntoMemoryWithoutATemporaryFileToWrite) {
  archive_test::TempFolder tree;
  archive_test::TempFolder work;
  const std::string large = archive_test::CompressibleBytes(archive::kPakExpandInMemoryBytes + 1, 3);
  archive_test::WriteFile(tree / "large.bin", large);
  archive_test::WriteFile(tree / "small.bin", archive_test::CompressibleBytes(5000, 4));
  ASSERT_EQ(archive_test::RunPacker({tree.Path(), work / "a.dat"}), 0);
  archive::PakArchive archive;
  ASSERT_EQ(archive_test::OpenArchive(&archive, work / "a.dat"), 0);
  PakFileStream stream;
  {
    const test_support::ScopedEnvironment tmpdir("TMPDIR", (work / "missing").c_str());
    EXPECT_EQ(stream.Open(archive, "LARGE.BIN"), 0);
    EXPECT_FALSE(stream.IsExpandedToFile());
    EXPECT_TRUE(ReadToEnd(stream) == large);
    EXPECT_EQ(stream.Open(archive, "SMALL.BIN"), 0);
  }
  // A limit on the size of files written stands for a full disk: the write
  // past it fails (the signal it would raise is ignored meanwhile).
  struct rlimit previous;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  struct rlimit limit = previous;
  limit.rlim_cur = 1 << 20;
  void (*const action)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int opened = stream.Open(archive, "LARGE.BIN");
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, action);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(stream.IsExpandedToFile());
  EXPECT_TRUE(ReadToEnd(stream) == large);
  EXPECT_EQ(stream.Open(archive, "LARGE.BIN"), 0);
  EXPECT_TRUE(stream.IsExpandedToFile());
}

}  // namespace
