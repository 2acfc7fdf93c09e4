/*
 * Checks that kit's data-file, search and SDL stream calls go through whichever file access table
 * is installed, here one held in memory. It also checks that an all-empty table makes those calls
 * refuse, and that starting and ending the file layer installs the archive table and puts back the
 * working directory. The archive extension setter is checked last.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_file_system.h"
#include "kit/file_access.h"
#include "kit/kit.h"
#include "support/memory_file_table.h"
#include "temp_folder.h"

namespace {

TEST(FileLayer, DataFilesReadThroughTheInstalledTable) {
  // Constructing the table is the only setup: every later kit call in this test reaches it, and
  // openFiles() confirms each handle was closed.
  test::MemoryFileTable disk;
  disk.AddFile("data/property/player_data.json", "{\r\n  \"Player\": {}\r\n}");
  disk.AddFile("data\\stage\\map_origin.txt", "<map_start> 1 2,3 <end>");
  disk.AddFile("data/graph/\xE3\x83\xA2.png", "");  // a non-ASCII name

  std::string json;
  const int h = kit::OpenDataFile("data/property/player_data.json");
  ASSERT_NE(h, 0);
  char line[2048];
  while (!kit::IsDataFileEnd(h) && kit::ReadDataLine(h, line, sizeof(line)) == 0) json += std::string(line) + "\n";
  kit::CloseDataFile(h);
  // The CRLF endings stored in the file come back as lines without CR.
  EXPECT_EQ(json, "{\n  \"Player\": {}\n}\n");

  // The file was stored under a name with backslashes and is found through a path with slashes.
  const int map = kit::OpenDataFile("data/stage/map_origin.txt");
  ASSERT_NE(map, 0);
  char token[128];
  std::vector<std::string> tokens;
  while (kit::ScanDataFile(map, "%s", token) == 1) tokens.emplace_back(token);
  kit::CloseDataFile(map);
  EXPECT_EQ(tokens, (std::vector<std::string>{"<map_start>", "1", "2,3", "<end>"}));

  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile("data/graph/*.png", &info);
  ASSERT_GT(find, 0);
  EXPECT_STREQ(info.name, "\xE3\x83\xA2.png");
  kit::FindCloseDataFile(find);
  EXPECT_EQ(disk.openFiles(), 0);
}

TEST(FileLayer, ImagesLoadThroughTheTable) {
  // A 3x2 bitmap made in memory: the loader never touches the disk.
  std::vector<char> bytes(4096);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  ASSERT_EQ(SDL_SaveBMP_RW(surface, out, 0), 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);

  test::MemoryFileTable disk;
  disk.AddFile("data/graph/tiny.bmp", std::string(bytes.begin(), bytes.end()));
  SDL_Surface* loaded = SDL_LoadBMP_RW(kit::OpenDataFileRW("data/graph/tiny.bmp"), 1);
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  EXPECT_EQ(loaded->w, 3);
  EXPECT_EQ(loaded->h, 2);
  SDL_FreeSurface(loaded);
  // A single open for the whole load shows that the bitmap was read through this table.
  EXPECT_EQ(disk.opens(), 1);
  EXPECT_EQ(disk.openFiles(), 0);  // closing the RWops closed the file
}

TEST(FileLayer, EmptyOperationsOfAnInstalledTableRefuse) {
  const kit::FileAccessTable before = kit::GetFileAccessTable();
  // The saved table is put back at the end so later tests keep their file access.
  kit::SetFileAccessTable(kit::FileAccessTable{});
  kit::DataFileInfo info;
  char line[16];
  EXPECT_EQ(kit::OpenDataFile("x"), 0);
  EXPECT_NE(kit::IsDataFileEnd(static_cast<int>(0xF0000000u)), 0);
  EXPECT_EQ(kit::ReadDataLine(static_cast<int>(0xF0000000u), line, sizeof(line)), -1);
  EXPECT_EQ(kit::FindFirstDataFile("*", &info), -1);
  EXPECT_EQ(kit::OpenDataFileRW("x"), nullptr);
  kit::SetFileAccessTable(before);
}

TEST(FileLayer, StartInstallsTheArchiveLayerAndEndRestoresTheDirectory) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "elsewhere");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  {
    test::MemoryFileTable disk;
    kit::StartFileLayer();
    EXPECT_EQ(kit::GetFileAccessTable().Open, archive::ArchiveFileAccessTable().Open);
    std::filesystem::current_path(folder.path() / "elsewhere");
    // End restores the directory that was current at start, undoing the change made just before
    // it.
    kit::EndFileLayer();
  }
  // canonical resolves any links in the temporary folder's path so it compares equal to what
  // current_path reports.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
  std::filesystem::current_path(before);
}

TEST(FileLayer, KeepsTheArchiveExtension) {
  kit::SetArchiveExtension("dat");
  EXPECT_EQ(kit::ArchiveExtension(), u"dat");
  kit::SetArchiveExtension(nullptr);
  // A null extension clears it to empty.
  EXPECT_EQ(kit::ArchiveExtension(), u"");
}

}  // namespace
