/*
 * Tests the plain file access table directly: opening a UTF-16 path, reading whole elements,
 * clamped seeks, refusing bad handles, reusing freed slots without leaking descriptors,
 * case-insensitive name matching, and changing or reading the working directory. Its handles carry
 * 0xF0000000 in their top four bits over a slot number, and each operation refuses a handle that
 * is not open. Descriptor counts come from /proc/self/fd, so the leak check depends on Linux.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/file_access.h"
#include "kit/utf16.h"
#include "temp_folder.h"

namespace {

const kit::FileAccessTable& Plain() { return kit::PlainFileAccessTable(); }

uint32_t Open(const std::string& path) {
  return Plain().Open(kit::Utf8ToUtf16(path).c_str(), 0, 1, 0);
}

int OpenDescriptors() {
  int count = 0;
  // The iterator's own descriptor is counted as well, but it adds the same amount to both counts.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(PlainFileAccess, ReadsWholeElementsAndSetsTheEndFlag) {
  TempFolder folder;
  const uint32_t h = Open(folder.Write("ten.bin", "0123456789"));
  ASSERT_NE(h, 0u);
  EXPECT_EQ(h & 0xF0000000u, 0xF0000000u);
  char buffer[16] = {};
  // Read counts whole elements: 3 elements of 4 bytes ask for 12, the file has 10, so 8 bytes are
  // copied and 2 is returned.
  EXPECT_EQ(Plain().Read(buffer, 4, 3, h), 2);  // 8 bytes whole, 2 left over
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  // -1 here means the end flag is set, and a bad handle gets the same -1.
  EXPECT_EQ(Plain().Eof(h), -1);
  EXPECT_EQ(Plain().Read(buffer, 0, 5, h), 0);
  EXPECT_EQ(Plain().IdleCheck(h), 1);
  EXPECT_EQ(Plain().Seek(h, 0, 0), 0);
  EXPECT_EQ(Plain().Eof(h), 0);  // a seek clears the end flag
  EXPECT_EQ(Plain().Close(h), 0);
}

TEST(PlainFileAccess, SeekIsClampedToTheFile) {
  TempFolder folder;
  const uint32_t h = Open(folder.Write("ten.bin", "0123456789"));
  ASSERT_NE(h, 0u);
  const struct {
    int64_t offset;
    int origin;
    int result;
    int64_t position;
  } cases[] = {
      {4, 0, 0, 4},    {-100, 0, 0, 0}, {100, 0, 0, 10}, {-3, 2, 0, 7},  {5, 2, 0, 10},
      {-4, 1, 0, 6},   {3, 1, 0, 9},    {50, 1, 0, 10},  {INT64_MIN, 1, 0, 0},
      {INT64_MAX, 2, 0, 10}, {1, 3, -1, 10}, {1, -1, -1, 10},
  };
  // The cases run in order and share one position, with origin 0 meaning the start, 1 the current
  // place and 2 the end. After 5 from the end gives 10, -4 from current gives 6, then 3 gives 9
  // and 50 is clamped to 10. INT64_MIN and INT64_MAX are clamped without wrapping, and origins 3
  // and -1 fail and leave the position at 10.
  for (const auto& c : cases) {
    EXPECT_EQ(Plain().Seek(h, c.offset, c.origin), c.result) << c.offset << " from " << c.origin;
    EXPECT_EQ(Plain().Tell(h), c.position) << c.offset << " from " << c.origin;
  }
  Plain().Close(h);
}

TEST(PlainFileAccess, OpensOnlyRegularFilesWithEitherSeparator) {
  TempFolder folder;
  const std::string file = folder.Write("sub/a.txt", "x");
  std::string backslashed = file;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  const uint32_t h = Open(backslashed);
  EXPECT_NE(h, 0u);
  Plain().Close(h);
  EXPECT_EQ(Open(folder / "sub"), 0u);
  ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  EXPECT_EQ(Open(folder / "pipe.png"), 0u);  // refused at once, not waiting for a writer
  EXPECT_EQ(Open(folder / "missing.txt"), 0u);
  EXPECT_EQ(Open(""), 0u);
  EXPECT_EQ(Plain().Open(nullptr, 0, 1, 0), 0u);
}

TEST(PlainFileAccess, EveryOperationRefusesABadHandle) {
  TempFolder folder;
  const std::string path = folder.Write("f.txt", "abc");
  const uint32_t live = Open(path);
  ASSERT_NE(live, 0u);
  const uint32_t freed = Open(path);
  ASSERT_NE(freed, 0u);
  ASSERT_EQ(Plain().Close(freed), 0);
  // The bad handles are 0, a live slot without its tag, a closed handle, all bits set, and the tag
  // on slot 0x7FFF.
  const uint32_t badHandles[] = {0u, live & 0x0FFFFFFFu, freed, 0xFFFFFFFFu, 0xF0000000u | 0x7FFF};
  char buffer[4];
  for (uint32_t bad : badHandles) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Plain().Tell(bad), -1);
    EXPECT_EQ(Plain().Seek(bad, 0, 0), -1);
    EXPECT_EQ(Plain().Read(buffer, 1, 1, bad), -1);
    EXPECT_EQ(Plain().Eof(bad), -1);
    EXPECT_EQ(Plain().IdleCheck(bad), -1);
    EXPECT_EQ(Plain().Close(bad), -1);
  }
  // The live file was not touched by any of it.
  EXPECT_EQ(Plain().Tell(live), 0);
  EXPECT_EQ(Plain().Read(buffer, 1, 3, live), 3);
  EXPECT_EQ(Plain().Close(live), 0);
}

TEST(PlainFileAccess, ReusesTheLowestFreeSlotAndLeaksNothing) {
  TempFolder folder;
  const std::string path = folder.Write("f.txt", "abc");
  const uint32_t a = Open(path), b = Open(path), c = Open(path);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(b & 0x0FFFFFFFu, (a & 0x0FFFFFFFu) + 1);
  Plain().Close(b);
  // Reopening after b is closed returns b's exact value, so handle values repeat when the lowest
  // free slot is reused.
  EXPECT_EQ(Open(path), b);
  Plain().Close(b);
  Plain().Close(c);
  Plain().Close(a);

  const int descriptors = OpenDescriptors();
  const uint32_t first = Open(path);
  Plain().Close(first);
  // All 5000 open-and-close rounds get the first handle, and the descriptor count afterwards must
  // match, so a close that kept its descriptor would show up.
  for (int i = 0; i < 5000; ++i) {
    const uint32_t h = Open(path);
    ASSERT_EQ(h, first);
    ASSERT_EQ(Plain().Close(h), 0);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST(PlainFileAccess, FallsBackToCaseInsensitiveNamesExactFirst) {
  TempFolder folder;
  folder.Write("Data/Graph/X.png", "image");
  folder.Write("Data/pick.txt", "lower");
  folder.Write("Data/PICK.txt", "upper");
  const struct {
    std::string path;
    std::string content;
  } cases[] = {
      {"Data/Graph/X.png", "image"},
      {"DATA/GRAPH/X.PNG", "image"},
      {"data\\graph\\x.png", "image"},
      {"data/./Graph/../Graph/x.png", "image"},
      {"Data/pick.txt", "lower"},   // exact names win
      {"Data/PICK.txt", "upper"},
      {"data/Pick.TXT", "upper"},   // else the first in listing order
  };
  // Paths with other case, backslashes, or "." and ".." segments still find the file. Where two
  // names differ only in case, "Pick.TXT" gets "upper", the one found first.
  for (const auto& c : cases) {
    const uint32_t h = Open(folder / c.path);
    ASSERT_NE(h, 0u) << c.path;
    char buffer[16] = {};
    Plain().Read(buffer, 1, sizeof(buffer) - 1, h);
    EXPECT_EQ(std::string(buffer), c.content) << c.path;
    Plain().Close(h);
  }
  EXPECT_EQ(Open(folder / "data/graph/y.png"), 0u);
}

TEST(PlainFileAccess, ChangesAndReadsTheCurrentDirectory) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Sub");
  const std::filesystem::path before = std::filesystem::current_path();
  const std::string target = std::filesystem::canonical(folder.path() / "Sub").string();

  // "SUB" reaches the folder made as "Sub", so directory changes also match names
  // case-insensitively.
  EXPECT_EQ(Plain().ChangeDirectory(kit::Utf8ToUtf16(folder / "SUB").c_str()), 0);
  char16_t buffer[1100];
  EXPECT_EQ(Plain().GetDirectory(buffer), 0);
  EXPECT_EQ(kit::Utf16ToUtf8(buffer), target);
  // GetDirectoryBounded takes its size in bytes, so sizeof(buffer) is 2200 for 1100 units.
  EXPECT_EQ(Plain().GetDirectoryBounded(buffer, sizeof(buffer)), 0);
  EXPECT_EQ(kit::Utf16ToUtf8(buffer), target);

  // A buffer too small for the path gets "" and nothing past its end.
  char16_t small[8];
  std::fill(std::begin(small), std::end(small), u'#');
  // 4 × sizeof(char16_t) is room for 4 units, which is too few for the path.
  EXPECT_EQ(Plain().GetDirectoryBounded(small, 4 * sizeof(char16_t)), 0);
  EXPECT_EQ(small[0], u'\0');
  EXPECT_EQ(small[4], u'#');

  EXPECT_EQ(Plain().ChangeDirectory(u"/no/such/folder"), 0);  // reported as done, nothing changes
  Plain().GetDirectory(buffer);
  EXPECT_EQ(kit::Utf16ToUtf8(buffer), target);
  // The directory saved at the start is put back for later tests.
  std::filesystem::current_path(before);
}

}  // namespace
