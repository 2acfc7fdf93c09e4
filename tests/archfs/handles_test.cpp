// File handle values, refused handles, the open-files limit with its log
// line, reuse of the lowest free index, and long runs of opens and closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archfs_fixture.h"
#include "archive/archive_file_system.h"
#include "archive/normalize_full_path.h"
#include "kit/log.h"

namespace {

using archfs_test::Counts;
using archfs_test::ResetCounts;
using Handles = archfs_test::GameFolderTest;

// Counts the process's descriptors by listing /proc/self/fd. The iterator's own descriptor is in
// every count alike, so two counts still compare fairly.
size_t OpenDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST_F(Handles, AreTheIndexWithTheMarkerAndTheLowestFreeIsTaken) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  const uint32_t first = system->Open(u"data/graph/x.png", 0, 1, 0);
  const uint32_t second = system->Open(u"data/graph/loose.png", 0, 1, 0);
  const uint32_t third = system->Open(u"data/graph/y.png", 0, 1, 0);
  // The handle is 0xF0000000 ORed with the table index, and archive and loose files share one
  // table: loose.png took index 1.
  EXPECT_EQ(first, 0xF0000000u);
  EXPECT_EQ(second, 0xF0000001u);
  EXPECT_EQ(third, 0xF0000002u);
  EXPECT_EQ(system->Close(second), 0);
  EXPECT_EQ(system->Close(first), 0);
  // Index 1 was freed before index 0, yet index 0 is reused first, so the lowest free index wins
  // whatever the closing order.
  EXPECT_EQ(system->Open(u"other/readme.txt", 0, 1, 0), 0xF0000000u);
  EXPECT_EQ(system->Open(u"data/graph/x.png", 0, 1, 0), 0xF0000001u);
  EXPECT_EQ(system->HandlesInUse(), 3);
}

TEST_F(Handles, ThatAreNotOpenFilesAreRefusedAndTouchNothing) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  const uint32_t inArchive = system->Open(u"data/graph/x.png", 0, 1, 0);  // index 0
  const uint32_t loose = system->Open(u"data/graph/loose.png", 0, 1, 0);  // index 1
  ASSERT_EQ(inArchive, 0xF0000000u);
  ASSERT_EQ(loose, 0xF0000001u);
  const std::vector<uint32_t> refused = {
      0,            // the failure value: without the marker check it would be index 0
      1,            // index 1 without the marker
      0x70000000u,  // part of the marker
      0xE0000001u,
      0xFFFFFFFFu,  // -1
      0xF0000002u,  // a free index
      0xF0008000u,  // past the table
      0xFFFFFFFEu,
  };
  char buffer[8];
  // Every call on every refused value must fail with -1; the two open handles are then checked to
  // be unmoved and whole.
  for (uint32_t handle : refused) {
    EXPECT_EQ(system->Tell(handle), -1) << std::hex << handle;
    EXPECT_EQ(system->Seek(handle, 4, 0), -1) << std::hex << handle;
    EXPECT_EQ(system->Read(buffer, 1, sizeof(buffer), handle), -1) << std::hex << handle;
    EXPECT_EQ(system->Eof(handle), -1) << std::hex << handle;
    EXPECT_EQ(system->IdleCheck(handle), -1) << std::hex << handle;
    EXPECT_EQ(system->Close(handle), -1) << std::hex << handle;
  }
  kit::WideDataFileInfo info;
  EXPECT_EQ(system->Open(nullptr, 0, 1, 0), 0u);
  EXPECT_EQ(system->FindFirst(nullptr, &info), -1);
  // No search has been started here, so every search handle is refused, including 0 and small
  // values.
  for (int find : {0, -1, 1, 2, 0x8001}) {
    EXPECT_EQ(system->FindNext(find, &info), -1);
    EXPECT_EQ(system->FindClose(find), -1);
  }
  EXPECT_EQ(system->HandlesInUse(), 2);
  // Still at 0: the refused Seek to 4 on handle 0 (index 0 without the marker) did not reach the
  // open file at index 0.
  EXPECT_EQ(system->Tell(inArchive), 0);
  EXPECT_EQ(archfs_test::ReadAll(*system, inArchive), "x from the archive");
  EXPECT_EQ(archfs_test::ReadAll(*system, loose), "loose only");
  EXPECT_EQ(system->Close(inArchive), 0);
  EXPECT_EQ(system->Close(inArchive), -1);  // closed twice
  EXPECT_EQ(system->Close(loose), 0);
  EXPECT_EQ(system->References(system->PathCache().slot), 0);
}

TEST_F(Handles, TheOpenFilesLimitIsLoggedAndAFreedIndexIsReused) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  // The log file is kept off and the lines are cleared, so LoggedLines holds only what this test
  // logs.
  kit::test::SetLogFileEnabled(false);
  kit::test::ClearLoggedLines();
  std::vector<uint32_t> handles;
  for (size_t i = 0; i < archive::kMaxOpenFiles; ++i) {
    handles.push_back(system->Open(u"data/graph/x.png", 0, 1, 0));
    // Every slot gets the same archive file, and the i-th open takes index i.
    ASSERT_EQ(handles.back(), 0xF0000000u | static_cast<uint32_t>(i));
  }
  EXPECT_TRUE(kit::test::LoggedLines().empty());
  ResetCounts();
  EXPECT_EQ(system->Open(u"data/graph/y.png", 0, 1, 0), 0u);
  // Once the table is full, Open fails before any plain open or folder search, and it logs exactly
  // one line.
  EXPECT_EQ(Counts().opens + Counts().searches, 0);
  ASSERT_EQ(kit::test::LoggedLines().size(), 1u);
  EXPECT_EQ(kit::test::LoggedLines().back(), "同時に開けるファイルの数が限界を超えました\n");

  // Two indices are freed, the higher first; the next opens take 77 and then 1234, and a third
  // fails and logs a second line.
  EXPECT_EQ(system->Close(handles[1234]), 0);
  EXPECT_EQ(system->Close(handles[77]), 0);
  EXPECT_EQ(system->Open(u"data/graph/y.png", 0, 1, 0), 0xF0000000u | 77);
  EXPECT_EQ(system->Open(u"data/graph/y.png", 0, 1, 0), 0xF0000000u | 1234);
  EXPECT_EQ(system->Open(u"data/graph/y.png", 0, 1, 0), 0u);
  EXPECT_EQ(kit::test::LoggedLines().size(), 2u);
  // Every one of the kMaxOpenFiles handles refers to the cached archive, so its count equals the
  // limit.
  EXPECT_EQ(system->References(system->PathCache().slot), static_cast<int>(archive::kMaxOpenFiles));

  // The reopened handles have the same values as handles[77] and handles[1234], so this loop
  // closes them too.
  for (uint32_t handle : handles) system->Close(handle);
  EXPECT_EQ(system->HandlesInUse(), 0);
  EXPECT_EQ(system->References(system->PathCache().slot), 0);
  kit::test::ClearLoggedLines();
}

TEST_F(Handles, ThousandsOfOpensAndClosesLeaveNothingBehind) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  // The first round opens the archive, which then stays open.
  ASSERT_EQ(archfs_test::ReadFile(*system, u"data/graph/x.png"), "x from the archive");
  // The baseline is taken after the archive is already open, so its descriptor is included; a leak
  // in any round would show after 5000 rounds.
  const size_t descriptors = OpenDescriptors();
  kit::WideDataFileInfo info;
  for (int i = 0; i < 5000; ++i) {
    const uint32_t inArchive = system->Open(u"data/graph/x.png", 0, 1, 0);
    const uint32_t loose = system->Open(u"data/graph/loose.png", 0, 1, 0);
    const int archiveSearch = system->FindFirst(u"data/graph/*", &info);
    const int plainSearch = system->FindFirst(u"other/*", &info);
    // Each round gets the same file indices 0 and 1 and search handles 1 and 2, which proves the
    // previous round freed all of them.
    ASSERT_EQ(inArchive, 0xF0000000u);
    ASSERT_EQ(loose, 0xF0000001u);
    ASSERT_EQ(archiveSearch, 1);
    ASSERT_EQ(plainSearch, 2);
    ASSERT_EQ(system->FindClose(plainSearch), 0);
    ASSERT_EQ(system->FindClose(archiveSearch), 0);
    ASSERT_EQ(system->Close(loose), 0);
    ASSERT_EQ(system->Close(inArchive), 0);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  // Files of an open archive read through its one descriptor.
  std::vector<uint32_t> many;
  for (int i = 0; i < 20; ++i) many.push_back(system->Open(u"data/graph/y.png", 0, 1, 0));
  // Twenty open archive files add no descriptor.
  EXPECT_EQ(OpenDescriptors(), descriptors);
  for (uint32_t handle : many) EXPECT_EQ(system->Close(handle), 0);
  EXPECT_EQ(system->HandlesInUse(), 0);
  // The archive stays open with no references once its files close.
  EXPECT_EQ(system->ArchivesInUse(), 1);
  EXPECT_EQ(system->References(system->PathCache().slot), 0);
}

TEST_F(Handles, APathThatDoesNotFitIsRefusedNotCut) {
  MakeGameFolder();
  auto system = MakeFileSystem();
  // Normalised, this is longer than the layer's path buffer; cut short it
  // would name data/graph/a/a/.../a, a folder of the archive's tree at best.
  std::u16string longPath = u"data/graph/";
  while (longPath.size() < archive::kNormalizedPathBytes / 2) longPath += u"a/";
  longPath += u"x.png";
  EXPECT_EQ(system->Open(longPath.c_str(), 0, 1, 0), 0u);
  kit::WideDataFileInfo info;
  EXPECT_EQ(system->FindFirst(longPath.c_str(), &info), -1);
  // The path is refused before the plain access is reached, so neither counter moves.
  EXPECT_EQ(Counts().opens + Counts().searches, 0);
  EXPECT_EQ(system->HandlesInUse(), 0);
  // One component too long for the layer.
  const std::u16string longName = u"data/graph/" + std::u16string(archive::kMaxPathComponentChars + 1, u'x');
  EXPECT_EQ(system->Open(longName.c_str(), 0, 1, 0), 0u);
}

}  // namespace
