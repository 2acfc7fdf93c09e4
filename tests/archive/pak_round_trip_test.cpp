// Trees packed by tavrinek-pack in every version, stored and packed, with
// and without a key text, read back through PakFileStream.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "archive/pak_archive.h"
#include "archive/pak_file_stream.h"
#include "archive_test_helpers.h"

namespace {

using archive::PakArchive;
using archive::PakFileStream;
using archive_test::ArchivePath;
using archive_test::CompressibleBytes;
using archive_test::OpenArchive;
using archive_test::ReadArchiveFile;
using archive_test::RunPacker;
using archive_test::TempFolder;

// UTF-8 paths and contents. Names of 3, 4, 7 and 8 bytes, mixed case,
// Shift-JIS names whose trail bytes are 0x5C (ソ, 表) and 'c' (ツ).
std::map<std::string, std::string> SampleTree() {
  // The keys cover names of several lengths, mixed case, nested folders, a zero-byte file and
  // Shift-JIS trail bytes; "Data" and "empty.dat" stay under 100 bytes, which matters to the
  // packed check below.
  return {
      {"abc", CompressibleBytes(3000, 1)},
      {"Data", "four"},
      {"ReadMe7", CompressibleBytes(700, 2)},
      {"Eight.tx", CompressibleBytes(20000, 3)},
      {"empty.dat", ""},
      {"Graph/Player.PNG", CompressibleBytes(5000, 4)},
      {"Graph/sub/Deep/x.png", CompressibleBytes(1234, 5)},
      {"\xE8\xA1\xA8/\xE3\x82\xBD\xE3\x83\x84.txt", CompressibleBytes(900, 6)},  // 表/ソツ.txt
      {"\xE3\x82\xBD/a.txt", CompressibleBytes(64, 7)},                           // ソ/a.txt
  };
}

void BuildTree(const TempFolder& root, const std::map<std::string, std::string>& files) {
  for (const auto& [path, bytes] : files) {
    const std::string full = root / path;
    // The folder part is cut at the last slash, so "Graph/sub/Deep/x.png" makes
    // root/Graph/sub/Deep, and a top-level "abc" names the root itself.
    archive_test::MakeFolder(full.substr(0, full.rfind('/')));
    archive_test::WriteFile(full, bytes);
  }
  // Void is made after the files and receives none, so it is the tree's only empty folder.
  archive_test::MakeFolder(root / "Void");  // an empty folder
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {};

TEST_P(RoundTrip, EveryFileReadsBackByteForByte) {
  // Each case is one version, stored or not, and with or without key text.
  const auto [version, store, withKey] = GetParam();
  // A null key means neither the packer nor OpenArchive is given key text.
  const char* key = withKey ? "Vegetable!" : nullptr;
  TempFolder work;
  TempFolder tree;
  const auto files = SampleTree();
  BuildTree(tree, files);
  std::vector<std::string> args{"--version", std::to_string(version), "--fixed-time"};
  if (store) args.push_back("--store");
  if (key != nullptr) args.insert(args.end(), {"--key", key});
  args.insert(args.end(), {tree.Path(), work / "data.dat"});
  ASSERT_EQ(RunPacker(args), 0);

  PakArchive archive;
  // The archive must open with the same key text it was packed with.
  ASSERT_EQ(OpenArchive(&archive, work / "data.dat", key), 0);
  EXPECT_EQ(archive.Version(), version);
  for (const auto& [path, bytes] : files) {
    std::string read;
    ASSERT_TRUE(ReadArchiveFile(archive, path, &read)) << path;
    EXPECT_EQ(read, bytes) << path;

    PakFileStream stream;
    // The stream takes the name as ArchivePath gives it for this archive, while ReadArchiveFile
    // above takes the UTF-8 path.
    ASSERT_EQ(stream.Open(archive, ArchivePath(archive, path)), 0);
    // Large files pack well; tiny ones are stored when packing does not help.
    const bool mayPack = !store && version >= 2;
    // Small files are checked only when packing is ruled out: in version 5 unstored, "Data" (4
    // bytes) may be stored or packed and is skipped; in version 1 every file must read as not
    // packed.
    if (bytes.size() > 100 || !mayPack) {
      EXPECT_EQ(stream.IsPacked(), mayPack) << path;
    }
  }

  // Reading 5 + 5 bytes gives the same as reading 10, at any position.
  PakFileStream stream;
  // Eight.tx is the largest sample at 20000 bytes, so position 100 lies well inside it.
  ASSERT_EQ(stream.Open(archive, ArchivePath(archive, "Eight.tx")), 0);
  char ten[10];
  char five[10];
  stream.Seek(100, 0);
  ASSERT_EQ(stream.Read(ten, 10), 10);
  // Origin 1 is relative: the read of 10 left the position at 110, and -10 brings it back to 100.
  stream.Seek(-10, 1);
  ASSERT_EQ(stream.Read(five, 5), 5);
  ASSERT_EQ(stream.Read(five + 5, 5), 5);
  EXPECT_EQ(std::string(ten, 10), std::string(five, 10));
  EXPECT_EQ(std::string(ten, 10), files.at("Eight.tx").substr(100, 10));

  // The empty folder is listed and holds only "." and "..".
  auto found = archive.FindFirst(ArchivePath(archive, "Void/*"), nullptr);
  ASSERT_NE(found, nullptr);
  kit::WideDataFileInfo info;
  // After FindFirst, the first FindNext gives ".."; the test then steps nextIndex itself, and
  // nothing is left to find.
  EXPECT_EQ(archive.FindNext(*found, &info), 0);
  EXPECT_EQ(std::u16string(info.name), u"..");
  ++found->nextIndex;
  EXPECT_EQ(archive.FindNext(*found, &info), -1);
}

// Versions 0 to 7, each stored or not and with or without key text, give 32 cases.
INSTANTIATE_TEST_SUITE_P(AllVersions, RoundTrip,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Bool(), ::testing::Bool()));

TEST(RoundTrip, OtherCodePagesFromVersion4) {
  TempFolder work;
  TempFolder tree;
  const auto files = SampleTree();
  BuildTree(tree, files);
  // cp.dat is rewritten for each pair of code page and version.
  for (const char* codePage : {"65001", "1200"}) {
    for (const char* version : {"4", "7"}) {
      ASSERT_EQ(RunPacker({"--version", version, "--code-page", codePage, tree.Path(), work / "cp.dat"}), 0);
      PakArchive archive;
      ASSERT_EQ(OpenArchive(&archive, work / "cp.dat"), 0);
      EXPECT_EQ(archive.CodePage(), std::stoi(codePage));
      for (const auto& [path, bytes] : files) {
        std::string read;
        ASSERT_TRUE(ReadArchiveFile(archive, path, &read)) << codePage << " " << path;
        EXPECT_EQ(read, bytes);
      }
      // Lower case finds the upper-cased names in these code pages too.
      EXPECT_TRUE(archive.FindFileEntry(ArchivePath(archive, "graph/player.png"), nullptr).has_value());
    }
  }
}

TEST(RoundTrip, WrongKeyTextDoesNotOpen) {
  TempFolder work;
  TempFolder tree;
  BuildTree(tree, {{"a.txt", "hello"}});
  for (const char* version : {"3", "6", "7"}) {
    ASSERT_EQ(RunPacker({"--version", version, "--key", "secret", tree.Path(), work / "k.dat"}), 0);
    PakArchive archive;
    // A failed open leaves the same PakArchive usable for the open with the right key text.
    EXPECT_EQ(OpenArchive(&archive, work / "k.dat"), -1) << version;
    EXPECT_EQ(OpenArchive(&archive, work / "k.dat", "secret"), 0) << version;
  }
}

TEST(RoundTrip, EmptyKeyTextIsNoKeyText) {
  TempFolder work;
  TempFolder tree;
  BuildTree(tree, {{"a.txt", "hello"}});
  // --fixed-time is used by both runs so that the two archives can be compared byte for byte.
  ASSERT_EQ(RunPacker({"--fixed-time", tree.Path(), work / "none.dat"}), 0);
  ASSERT_EQ(RunPacker({"--fixed-time", "--key", "", tree.Path(), work / "empty.dat"}), 0);
  EXPECT_EQ(archive_test::ReadFile(work / "none.dat"), archive_test::ReadFile(work / "empty.dat"));
  PakArchive archive;
  ASSERT_EQ(OpenArchive(&archive, work / "empty.dat", ""), 0);
  std::string read;
  EXPECT_TRUE(ReadArchiveFile(archive, "a.txt", &read));
  EXPECT_EQ(read, "hello");
}

}  // namespace
