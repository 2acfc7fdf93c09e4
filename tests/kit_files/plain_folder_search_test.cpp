/*
 * Tests the data-file search over plain folders. `List` and `Walk` drive the same first/next/close
 * calls that game code uses. The tests cover the order of results, wildcard matching in the last
 * path part (case ignored in folder names too), reported sizes and local times, that a walk never
 * descends through links, and how search handles are given out, checked and reused. Each search
 * opened here is closed before its test ends.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/plain_folder_search.h"
#include "kit/utf16.h"
#include "temp_folder.h"

namespace {

// Returns names in the order the search yields them; a -1 from the first call means nothing
// matched or the folder is missing, which gives an empty list.
std::vector<std::string> List(const std::string& pattern) {
  std::vector<std::string> names;
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile(pattern.c_str(), &info);
  if (find == -1) return names;
  do {
    // The trailing "/" lets the expected lists tell folders from files.
    names.emplace_back(std::string(info.name) + (info.isDirectory ? "/" : ""));
  } while (kit::FindNextDataFile(find, &info) == 0);
  EXPECT_EQ(kit::FindCloseDataFile(find), 0);
  return names;
}

using Names = std::vector<std::string>;

// Letters compare as upper case: "_x" sorts after "Zed.ogg" because '_' comes after 'Z' but before
// 'a'. Names equal but for case keep byte order, so "A.png" comes before "a.png".
TEST(PlainFolderSearch, ListsDotsFirstThenNamesSortedIgnoringCase) {
  TempFolder folder;
  for (const char* name : {"b.png", "A.png", "a.png", "_x", "Zed.ogg", "20240102.rep", "20231231.rep"}) {
    folder.Write(name, "");
  }
  std::filesystem::create_directories(folder.path() / "Sub");
  EXPECT_EQ(List(folder / "*"), (Names{"./", "../", "20231231.rep", "20240102.rep", "A.png", "a.png",
                                       "b.png", "Sub/", "Zed.ogg", "_x"}));
}

// "graph" and "GRAPH" find the folder "Graph", and "*.png" takes "X.PNG" but not "x.pngs". "*.*"
// and "?" also match the "." and ".." entries, since those are one or two characters with a dot.
// An empty last part matches nothing.
TEST(PlainFolderSearch, MatchesWildcardsInTheLastComponent) {
  TempFolder folder;
  for (const char* name : {"x.png", "xy.png", "X.PNG", "x.pngs", "y.wav"}) folder.Write("Graph/" + std::string(name), "");
  const struct {
    const char* pattern;
    Names names;
  } cases[] = {
      {"graph/*.png", {"X.PNG", "x.png", "xy.png"}},
      {"GRAPH/?.png", {"X.PNG", "x.png"}},
      {"Graph/x*", {"X.PNG", "x.png", "x.pngs", "xy.png"}},
      {"Graph/*.*", {"./", "../", "X.PNG", "x.png", "x.pngs", "xy.png", "y.wav"}},
      {"Graph/y.wav", {"y.wav"}},
      {"Graph/?", {"./"}},
      {"Graph/none*", {}},
      {"Graph/", {}},
      {"Missing/*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(List(folder / c.pattern), c.names) << c.pattern;
  EXPECT_TRUE(kit::MatchesNamePattern("\xE3\x83\xA2.png", "?.png"));  // "?" is one character
}

TEST(PlainFolderSearch, ReportsSizeAndLocalTimes) {
  TempFolder folder;
  const std::string path = folder.Write("f.bin", std::string(1234, 'z'));
  const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};  // 2023-11-14 22:13:20 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile((folder / "f.bin").c_str(), &info);
  // Handles start above 0, and 0 is refused by the calls that take one.
  ASSERT_GT(find, 0);
  // `info` already holds the first result, so the search can be closed before it is checked.
  kit::FindCloseDataFile(find);
  time_t seconds = 1700000000;
  struct tm local;
  localtime_r(&seconds, &local);
  EXPECT_STREQ(info.name, "f.bin");
  EXPECT_EQ(info.isDirectory, 0);
  EXPECT_EQ(info.size, 1234);
  EXPECT_EQ(info.lastWriteTime.year, local.tm_year + 1900);
  EXPECT_EQ(info.lastWriteTime.month, local.tm_mon + 1);
  EXPECT_EQ(info.lastWriteTime.day, local.tm_mday);
  EXPECT_EQ(info.lastWriteTime.hour, local.tm_hour);
  EXPECT_EQ(info.lastWriteTime.minute, local.tm_min);
  EXPECT_EQ(info.lastWriteTime.second, local.tm_sec);
  // Only a lower bound, because the creation time may not equal the write time set above.
  EXPECT_GE(info.creationTime.year, 2023);  // birth time where the file system keeps one
}

// The folder walk of the image and sound stores: depth first into every
// folder except "." and "..".
int Walk(const std::string& folder, std::vector<std::string>& files, int depth = 0) {
  if (depth > 64) return -1;  // only reached if links were followed
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile((folder + "/*").c_str(), &info);
  // A folder that cannot be searched counts as empty, not as a failure.
  if (find == -1) return 0;
  do {
    const std::string name = info.name;
    if (info.isDirectory) {
      // Skipping "." and ".." keeps the walk from looping, and a failure anywhere below ends the
      // whole walk with -1.
      if (name != "." && name != ".." && Walk(folder + "/" + name, files, depth + 1) < 0) return -1;
    } else {
      files.push_back(folder + "/" + name);
    }
  } while (kit::FindNextDataFile(find, &info) == 0);
  // The close's result becomes the walk's, so 0 means every level closed its search.
  return kit::FindCloseDataFile(find);
}

// The expected list shows what happens to each link. The two links to folders are not descended,
// and the broken link is left out. The link to a file is listed like a file.
TEST(PlainFolderSearch, AWalkNeverFollowsFolderLinks) {
  TempFolder folder;
  folder.Write("data/graph/a.png", "a");
  folder.Write("data/graph/deep/b.png", "b");
  ASSERT_EQ(symlink("..", (folder / "data/graph/deep/up").c_str()), 0);        // a circle
  ASSERT_EQ(symlink("../graph", (folder / "data/graph/again").c_str()), 0);   // another
  ASSERT_EQ(symlink("a.png", (folder / "data/graph/alias.png").c_str()), 0);  // a file link
  ASSERT_EQ(symlink("gone.png", (folder / "data/graph/broken.png").c_str()), 0);
  std::vector<std::string> files;
  ASSERT_EQ(Walk(folder / "data", files), 0);
  const std::string root = folder / "data/graph/";
  EXPECT_EQ(files, (Names{root + "a.png", root + "alias.png", root + "deep/b.png"}));
}

// Handles are small, consecutive indices into a table. A closed one fails on every later use, and
// the next search takes the lowest free index again.
TEST(PlainFolderSearch, FindHandlesAreSmallIndicesAndCheckedOnUse) {
  TempFolder folder;
  folder.Write("a", "");
  kit::WideDataFileInfo info;
  const std::u16string pattern = kit::Utf8ToUtf16(folder / "*");
  const kit::FileAccessTable& plain = kit::PlainFileAccessTable();
  const int first = plain.FindFirst(pattern.c_str(), &info);
  const int second = plain.FindFirst(pattern.c_str(), &info);
  ASSERT_GT(first, 0);
  EXPECT_LT(first, 100);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(plain.FindClose(first), 0);
  EXPECT_EQ(plain.FindNext(first, &info), -1);
  EXPECT_EQ(plain.FindClose(first), -1);
  EXPECT_EQ(plain.FindNext(-1, &info), -1);
  EXPECT_EQ(plain.FindNext(0, &info), -1);
  EXPECT_EQ(plain.FindFirst(pattern.c_str(), &info), first);  // the free index again
  plain.FindClose(first);
  plain.FindClose(second);
}

}  // namespace
