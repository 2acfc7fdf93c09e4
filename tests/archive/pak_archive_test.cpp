// Opening archives (the key probe, versions, code pages), lookups, folder
// changes, searches and per-file key texts.
#include "archive/pak_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_test_helpers.h"

namespace {

using archive::PakArchive;
using archive_test::ArchivePath;
using archive_test::OpenArchive;
using archive_test::PlainArchive;
using archive_test::ReadFile;
using archive_test::RunPacker;
using archive_test::TempFolder;
using archive_test::WriteFile;

// GRAPH holds X.PNG, Y.png, A.B.PNG and the folder Sub; the root also holds
// a file named NODIR and the folder ソ (trail byte 0x5C) with ツ.txt (trail
// byte 'c').
class PakArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_test::MakeFolder(tree_ / "GRAPH/Sub");
    archive_test::MakeFolder(tree_ / "\xE3\x82\xBD");
    WriteFile(tree_ / "GRAPH/X.PNG", "x");
    WriteFile(tree_ / "GRAPH/Y.png", "yy");
    WriteFile(tree_ / "GRAPH/A.B.PNG", "ab");
    WriteFile(tree_ / "GRAPH/Sub/Z.png", "zzz");
    WriteFile(tree_ / "NODIR", "not a folder");
    WriteFile(tree_ / "\xE3\x82\xBD/\xE3\x83\x84.txt", "tsu");
  }

  // Packs the tree; the archive's path.
  std::string Pack(const std::vector<std::string>& options) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {"--fixed-time", tree_.Path(), work_ / "a.dat"});
    EXPECT_EQ(RunPacker(args), 0);
    return work_ / "a.dat";
  }

  std::string P(const std::string& utf8) const { return ArchivePath(archive_, utf8); }

  TempFolder tree_;
  TempFolder work_;
  PakArchive archive_;
};

std::vector<std::u16string> ListAll(PakArchive& archive, const std::string& pattern) {
  std::vector<std::u16string> names;
  kit::WideDataFileInfo info;
  auto state = archive.FindFirst(pattern, &info);
  if (!state) return names;
  names.push_back(info.name);
  while (archive.FindNext(*state, &info) == 0) {
    names.push_back(info.name);
    ++state->nextIndex;
  }
  return names;
}

TEST_F(PakArchiveTest, ProbeAcceptsK32K12AndTheFallbackKey) {
  // Version 7 is written with K32, version 6 with the default K12.
  for (const char* version : {"7", "6"}) {
    ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", version})), 0) << version;
    EXPECT_TRUE(archive_.FindFileEntry(P("GRAPH/X.PNG"), nullptr).has_value());
    archive_.Close();
  }
  // Version 3 ciphers every byte from its offset: deciphered whole it is an
  // archive only the fallback key (0x00) reads.
  const PlainArchive plain = PlainArchive::Decipher(ReadFile(Pack({"--version", "3", "--store"})));
  WriteFile(work_ / "plain.dat", plain.bytes);
  ASSERT_EQ(OpenArchive(&archive_, work_ / "plain.dat"), 0);
  std::string read;
  ASSERT_TRUE(archive_test::ReadArchiveFile(archive_, "NODIR", &read));
  EXPECT_EQ(read, "not a folder");
  archive_.Close();
  // Another file fails at the probe.
  WriteFile(work_ / "other.dat", "This is not an archive at all.");
  EXPECT_EQ(OpenArchive(&archive_, work_ / "other.dat"), -1);
  EXPECT_EQ(OpenArchive(&archive_, work_ / "missing.dat"), -1);
  EXPECT_EQ(OpenArchive(&archive_, work_.Path()), -1);  // a folder
}

TEST_F(PakArchiveTest, VersionsAboveSevenFail) {
  PlainArchive plain = PlainArchive::Decipher(ReadFile(Pack({"--version", "3"})));
  plain.SetHeaderField(2, 2, 8);
  WriteFile(work_ / "v8.dat", plain.Recipher());
  EXPECT_EQ(OpenArchive(&archive_, work_ / "v8.dat"), -1);
}

TEST_F(PakArchiveTest, CodePages) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "3"})), 0);
  EXPECT_EQ(archive_.CodePage(), 932);
  archive_.Close();
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "4", "--code-page", "65001"})), 0);
  EXPECT_EQ(archive_.CodePage(), 65001);
  archive_.Close();
  PlainArchive plain = PlainArchive::Decipher(ReadFile(Pack({"--version", "4"})));
  plain.SetHeaderField(24, 4, 12345);
  WriteFile(work_ / "cp.dat", plain.Recipher());
  ASSERT_EQ(OpenArchive(&archive_, work_ / "cp.dat"), 0);
  EXPECT_EQ(archive_.CodePage(), 932);
}

TEST_F(PakArchiveTest, LookUpFiles) {
  for (const char* version : {"1", "5", "7"}) {
    ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", version})), 0);
    auto find = [&](const std::string& path) { return archive_.FindFileEntry(P(path), nullptr); };
    const auto x = find("GRAPH/X.PNG");
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->size, 1u);
    EXPECT_TRUE(find("graph/x.png").has_value());
    EXPECT_TRUE(find("Graph/Sub/z.PNG").has_value());
    EXPECT_TRUE(find("NODIR").has_value());
    EXPECT_FALSE(find("GRAPH").has_value());          // a folder, not a file
    EXPECT_FALSE(find("NODIR/X.PNG").has_value());    // NODIR is a file
    EXPECT_FALSE(find("GRAPH/Sub").has_value());
    EXPECT_FALSE(find("GRAPH/W.PNG").has_value());
    EXPECT_FALSE(find("GRAPH/Sub/").has_value());
    // Shift-JIS: the trail byte 0x5C of ソ is no separator, and the trail
    // byte 'c' of ツ is not upper-cased.
    EXPECT_TRUE(find("\xE3\x82\xBD/\xE3\x83\x84.txt").has_value());
    EXPECT_FALSE(archive_.FindFileEntry("\x83\x5C\\\x83\x43.TXT", nullptr).has_value());
    // The current folder stays the root.
    EXPECT_TRUE(archive_.CurrentFolder().IsRoot());
    archive_.Close();
  }
}

TEST_F(PakArchiveTest, ChangeDirectory) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "6"})), 0);
  EXPECT_EQ(archive_.ChangeDirectory("..", true), -1);  // at the root
  EXPECT_EQ(archive_.ChangeDirectory("GRAPH\\Sub\\", true), 0);
  EXPECT_FALSE(archive_.CurrentFolder().IsRoot());
  EXPECT_EQ(archive_.ChangeDirectory(".", true), 0);
  EXPECT_TRUE(archive_.FindFileEntry("Z.PNG", nullptr).has_value());
  EXPECT_EQ(archive_.ChangeDirectory("..", true), 0);
  EXPECT_TRUE(archive_.FindFileEntry("X.PNG", nullptr).has_value());
  EXPECT_EQ(archive_.ChangeDirectory("/", true), 0);
  EXPECT_TRUE(archive_.CurrentFolder().IsRoot());

  // A missing component: with restore the start comes back, without it the
  // last folder entered stays; the search name is the one not found.
  archive::PakSearchName last;
  EXPECT_EQ(archive_.ChangeDirectory("\\GRAPH\\NONE\\Sub", true, &last), -1);
  EXPECT_TRUE(archive_.CurrentFolder().IsRoot());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(last.name.data()), last.length), "NONE");
  EXPECT_EQ(archive_.ChangeDirectory("graph\\none", false), -1);
  EXPECT_TRUE(archive_.FindFileEntry("Y.PNG", nullptr).has_value());
}

TEST_F(PakArchiveTest, SearchListsEntriesInTableOrderThenDotAndDotDot) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "7"})), 0);
  const std::vector<std::u16string> graph = {u"A.B.PNG", u"Sub", u"X.PNG", u"Y.png", u".", u".."};
  EXPECT_EQ(ListAll(archive_, "GRAPH\\*"), graph);
  EXPECT_EQ(ListAll(archive_, "graph/*"), graph);
  const std::vector<std::u16string> root = {u"GRAPH", u"NODIR", u"\u30BD", u"."};
  EXPECT_EQ(ListAll(archive_, "*"), root);
  // The star stops at the first ".", so A.B.PNG does not match.
  EXPECT_EQ(ListAll(archive_, "GRAPH\\*.PNG"), (std::vector<std::u16string>{u"X.PNG", u"Y.png"}));
  EXPECT_TRUE(ListAll(archive_, "NONE\\*").empty());
  EXPECT_TRUE(ListAll(archive_, "GRAPH\\*.JPG").empty());

  kit::WideDataFileInfo info;
  auto state = archive_.FindFirst("GRAPH\\Y.PNG", &info);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(info.isDirectory, 0);
  EXPECT_EQ(info.size, 2);
  EXPECT_TRUE(info.lastWriteTime.year == 1999 || info.lastWriteTime.year == 2000);
  state = archive_.FindFirst("*", &info);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(info.isDirectory, 1);  // GRAPH
}

TEST_F(PakArchiveTest, MatchWildcard) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "6"})), 0);
  struct Row {
    const char* name;
    const char* pattern;
    int result;
  };
  const Row rows[] = {
      {"X.PNG", "*", 0},        {"", "*", 0},           {"", "", 0},
      {"X.PNG", "*.PNG", 0},    {"A.B.PNG", "*.PNG", -1}, {"AXBXB", "A*B", -1},
      {"AXB", "A*B", 0},        {"ABC", "A?C", 0},      {"AC", "A?C", -1},
      {"ABC", "ABC**", 0},      {"ABC", "AB", -1},      {"AB", "ABC", -1},
      {"ABC", "**C", 0},        {"\x83\x5C" "A", "?A", 0},  // ? takes both bytes of ソ
      {"\x83\x5C", "\x83?", -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(archive_.MatchWildcard(row.name, row.pattern), row.result) << row.name << " " << row.pattern;
  }
}

TEST_F(PakArchiveTest, SplitPath) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "6"})), 0);
  std::string name;
  std::string folder;
  archive_.SplitPath("A\\B/C.PNG", &name, &folder);
  EXPECT_EQ(name, "C.PNG");
  EXPECT_EQ(folder, "A\\B");
  archive_.SplitPath("C:X", &name, &folder);
  EXPECT_EQ(name, "X");
  EXPECT_EQ(folder, "C");
  archive_.SplitPath("\x83\x5C", &name, &folder);  // ソ alone: no divider
  EXPECT_EQ(name, "\x83\x5C");
  EXPECT_EQ(folder, "");
}

TEST_F(PakArchiveTest, FileKeyTextIsKeyNameAndFoldersInnermostFirst) {
  ASSERT_EQ(OpenArchive(&archive_, Pack({"--version", "7", "--key", "KEY"}), "KEY"), 0);
  archive::PakDirectoryEntry folder;
  const auto entry = archive_.FindFileEntry("graph\\sub\\z.png", &folder);
  ASSERT_TRUE(entry.has_value());
  std::string text;
  EXPECT_EQ(archive_.BuildFileKeyText(folder, *entry, &text), 16);
  EXPECT_EQ(text, "KEYZ.PNGSUBGRAPH");
}

}  // namespace
