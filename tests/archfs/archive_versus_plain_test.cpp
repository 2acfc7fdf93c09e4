// Which road a path takes: the archive named after a leading folder, or the
// plain file; the extension rules and the path cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archfs_fixture.h"
#include "archive/archive_file_system.h"
#include "kit/utf16.h"

namespace {

namespace fs = std::filesystem;
using archfs_test::Counts;
using archfs_test::List;
using archfs_test::ReadFile;
using archfs_test::ResetCounts;
using archfs_test::WriteFile;

using ArchiveVersusPlain = archfs_test::GameFolderTest;

TEST_F(ArchiveVersusPlain, EachPathTakesItsRoad) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  struct Case {
    std::u16string path;
    std::string expected;
    int plainOpens;
  };
  const std::vector<Case> cases = {
      // In both: the archive wins.
      {u"data/graph/x.png", "x from the archive", 0},
      {u"DATA\\Graph/X.PNG", "x from the archive", 0},
      {u"./data/sound/../graph/y.png", "y from the archive", 0},
      {u"data/graph/sub/z.png", "z from the archive", 0},
      {(Game() / "data/graph/y.png").u16string(), "y from the archive", 0},
      // A name in the archive's code page (Shift-JIS here).
      {u"data/graph/\x30E2.png", "mo from the archive", 0},
      // Only loose, or missing: the plain file is tried.
      {u"data/graph/loose.png", "loose only", 1},
      {u"data/graph/missing.png", "<none>", 1},
      {u"other/readme.txt", "plain", 1},
      // The file name is never tried as an archive.
      {u"data", "<none>", 1},
  };
  for (const Case& c : cases) {
    ResetCounts();
    EXPECT_EQ(ReadFile(*system, c.path), c.expected) << kit::Utf16ToUtf8(c.path);
    EXPECT_EQ(Counts().opens, c.plainOpens) << kit::Utf16ToUtf8(c.path);
  }
  // The archive that lacked a file stays open without references.
  EXPECT_EQ(system->ArchivesInUse(), 1);
  EXPECT_EQ(system->References(system->PathCache().slot), 0);
  EXPECT_EQ(system->HandlesInUse(), 0);
}

TEST_F(ArchiveVersusPlain, ArchiveFilesReadSeekAndEndLikePlainOnes) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  const uint32_t handle = system->Open(u"data/graph/x.png", 0, 1, 0);  // 18 bytes
  ASSERT_NE(handle, 0u);
  char buffer[32] = {};
  EXPECT_EQ(system->Read(buffer, 4, 2, handle), 2);
  EXPECT_EQ(std::string(buffer, 8), "x from t");
  EXPECT_EQ(system->Read(buffer, 4, 8, handle), 2);  // 10 bytes left: two whole elements
  EXPECT_EQ(system->Tell(handle), 18);
  EXPECT_EQ(system->Eof(handle), 0);
  EXPECT_EQ(system->Read(buffer, 1, 1, handle), 0);
  EXPECT_EQ(system->Eof(handle), -1);
  EXPECT_EQ(system->Seek(handle, -5, 2), 0);
  EXPECT_EQ(system->Tell(handle), 13);
  EXPECT_EQ(system->Eof(handle), 0);
  EXPECT_EQ(system->Read(buffer, 0, 5, handle), 0);
  EXPECT_EQ(system->IdleCheck(handle), 1);
  EXPECT_EQ(system->Close(handle), 0);
}

TEST_F(ArchiveVersusPlain, AFolderSearchWithAnArchiveListsTheArchiveOnly) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  EXPECT_EQ(List(*system, u"data/graph/*"),
            (std::vector<std::string>{"sub", "x.png", "y.png", "\xE3\x83\xA2.png", ".", ".."}));
  EXPECT_EQ(List(*system, u"data/graph/*.png"), (std::vector<std::string>{"x.png", "y.png", "\xE3\x83\xA2.png"}));
  // The archive lacks the folder: no plain search follows.
  EXPECT_EQ(List(*system, u"data/sound/*"), std::vector<std::string>{});
  EXPECT_EQ(List(*system, u"data/*"), (std::vector<std::string>{"graph", "."}));
  // No archive: the plain folder, sorted.
  EXPECT_EQ(List(*system, u"other/*"), (std::vector<std::string>{".", "..", "readme.txt"}));
  EXPECT_EQ(system->References(system->PathCache().slot), 0);
}

TEST_F(ArchiveVersusPlain, ASearchHoldsItsArchiveUntilClosed) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  kit::WideDataFileInfo info;
  const int find = system->FindFirst(u"data/graph/*.png", &info);
  ASSERT_GT(find, 0);
  const int slot = system->PathCache().slot;
  EXPECT_EQ(system->References(slot), 1);
  EXPECT_EQ(info.size, 18);
  EXPECT_EQ(info.isDirectory, 0);
  EXPECT_EQ(system->FindClose(find), 0);
  EXPECT_EQ(system->References(slot), 0);
  EXPECT_EQ(system->FindNext(find, &info), -1);
  EXPECT_EQ(system->FindClose(find), -1);
}

TEST_F(ArchiveVersusPlain, TheExtensionChoosesTheArchive) {
  const std::u16string extension63(63, u'e');
  const std::u16string extension64(64, u'e');
  PackFiles(Game() / "data.dat", {{"graph/x.png", "dat"}});
  PackFiles(Game() / "data.pak", {{"graph/x.png", "pak"}});
  PackFiles(Game() / ("data." + std::string(63, 'e')), {{"graph/x.png", "63"}});
  WriteFile(Game() / "data/graph/x.png", "loose");
  struct Case {
    const char16_t* extension;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {u"dat", "dat"},
      {u"DAT", "dat"},  // the name is matched without regard to case
      {nullptr, "pak"},  // none set: "PAK", found as data.pak
      {u"", "pak"},
      {extension63.c_str(), "63"},
      {extension64.c_str(), "pak"},  // too long counts as none
      {u"zip", "loose"},
  };
  for (const Case& c : cases) {
    auto system = MakeFileSystem(c.extension);
    EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), c.expected)
        << (c.extension ? kit::Utf16ToUtf8(c.extension) : "(none)");
  }
  auto system = MakeFileSystem(extension64.c_str());
  EXPECT_EQ(system->Extension(), u"");
  system->SetExtension(extension63.c_str());
  EXPECT_EQ(system->Extension(), extension63);
}

TEST_F(ArchiveVersusPlain, TheShortestLeadingFolderWins) {
  PackFiles(Root() / "GAME.dat", {{"data/graph/x.png", "from game.dat"}});
  PackFiles(Game() / "data.dat", {{"graph/x.png", "from data.dat"}});
  auto system = MakeFileSystem();
  EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), "from game.dat");
}

TEST_F(ArchiveVersusPlain, LongArchivePathsAreComparedInFull) {
  // Two archives whose paths differ only after their first 519 characters.
  const fs::path deep = Game() / std::string(250, 'a') / std::string(250, 'b');
  fs::create_directories(deep / "one");
  fs::create_directories(deep / "two");
  PackFiles(deep / "one" / "data.dat", {{"x.txt", "one"}});
  PackFiles(deep / "two" / "data.dat", {{"x.txt", "two"}});
  ASSERT_GT((deep / "one").u16string().size(), 519u);
  auto system = MakeFileSystem();
  EXPECT_EQ(ReadFile(*system, (deep / "one/data/x.txt").u16string()), "one");
  EXPECT_EQ(ReadFile(*system, (deep / "two/data/x.txt").u16string()), "two");
  EXPECT_EQ(ReadFile(*system, (deep / "one/data/x.txt").u16string()), "one");
  EXPECT_EQ(system->ArchivesInUse(), 2);
}

TEST_F(ArchiveVersusPlain, WhenEverySlotHoldsAnArchiveInUseTheNextIsNotOpened) {
  PackFiles(Root() / "one.dat", {{"x.txt", "in an archive"}});
  // Archives in two levels of folders, so that no folder grows long.
  auto folder = [](size_t i) { return "a" + std::to_string(i / 64) + "/b" + std::to_string(i % 64); };
  for (size_t i = 0; i <= archive::kMaxOpenArchives; ++i) {
    fs::create_directories(Game() / folder(i));
    fs::create_hard_link(Root() / "one.dat", Game() / folder(i) / "data.dat");
  }
  const std::u16string last = kit::Utf8ToUtf16(folder(archive::kMaxOpenArchives) + "/data/x.txt");
  WriteFile(Game() / folder(archive::kMaxOpenArchives) / "data/x.txt", "loose");
  auto system = MakeFileSystem();
  std::vector<uint32_t> handles;
  for (size_t i = 0; i < archive::kMaxOpenArchives; ++i) {
    handles.push_back(system->Open(kit::Utf8ToUtf16(folder(i) + "/data/x.txt").c_str(), 0, 1, 0));
    ASSERT_NE(handles.back(), 0u);
  }
  EXPECT_EQ(system->ArchivesInUse(), static_cast<int>(archive::kMaxOpenArchives));
  EXPECT_EQ(ReadFile(*system, last), "loose");
  // One archive without references is closed to make room.
  EXPECT_EQ(system->Close(handles[5]), 0);
  EXPECT_EQ(ReadFile(*system, last), "in an archive");
  EXPECT_EQ(system->References(5), 0);
  EXPECT_EQ(system->ArchivesInUse(), static_cast<int>(archive::kMaxOpenArchives));
  for (uint32_t handle : handles) system->Close(handle);
}

TEST_F(ArchiveVersusPlain, TheCacheServesPathsBelowTheLastArchiveFound) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), "x from the archive");
  // Every leading folder was looked up, the last being data.dat.
  ASSERT_GT(Counts().searches, 1);
  EXPECT_EQ(Counts().searchPatterns.back(), (Game() / "DATA.dat").u16string());

  ResetCounts();
  EXPECT_EQ(ReadFile(*system, u"data/graph/y.png"), "y from the archive");
  EXPECT_EQ(Counts().searches, 0);
  EXPECT_EQ(Counts().opens, 0);

  // Below another folder: a new scan, which finds nothing and leaves the
  // cache as it was.
  ResetCounts();
  EXPECT_EQ(ReadFile(*system, u"other/readme.txt"), "plain");
  EXPECT_GT(Counts().searches, 1);
  ResetCounts();
  EXPECT_EQ(List(*system, u"data/graph/x.*"), std::vector<std::string>{"x.png"});
  EXPECT_EQ(Counts().searches, 0);

  // An archive of a shorter prefix added later does not take over.
  PackFiles(Root() / "game.dat", {{"data/graph/x.png", "from game.dat"}});
  EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), "x from the archive");

  // Opening the files of one archive again and again opens it once.
  ResetCounts();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(ReadFile(*system, u"data/graph/x.png"), "x from the archive");
    ASSERT_EQ(ReadFile(*system, u"data/graph/y.png"), "y from the archive");
  }
  EXPECT_EQ(Counts().searches, 0);
  EXPECT_EQ(system->ArchivesInUse(), 1);
}

TEST_F(ArchiveVersusPlain, ACachedArchiveThatIsGoneLeavesThePathToThePlainFile) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), "x from the archive");
  // Unused archives close when the layer ends; then the file goes.
  EXPECT_EQ(system->Terminate(), 0);
  EXPECT_EQ(system->ArchivesInUse(), 0);
  fs::remove(Game() / "data.dat");
  ResetCounts();
  EXPECT_EQ(ReadFile(*system, u"data/graph/x.png"), "x loose");
  EXPECT_EQ(Counts().searches, 0);  // no scan follows the cache's miss
  EXPECT_EQ(Counts().opens, 1);
}

TEST_F(ArchiveVersusPlain, ArchivesInUseStayOpenAcrossTheEnd) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  EXPECT_EQ(system->Initialize(), 0);
  EXPECT_EQ(system->Initialize(), -1);
  const uint32_t handle = system->Open(u"data/graph/x.png", 0, 1, 0);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(system->Terminate(), 0);
  EXPECT_EQ(system->Terminate(), -1);
  EXPECT_EQ(system->ArchivesInUse(), 1);
  EXPECT_EQ(archfs_test::ReadAll(*system, handle), "x from the archive");
  EXPECT_EQ(system->Close(handle), 0);
}

}  // namespace
