/*
 * Checks that kit::OpenDataFileRW hands SDL a read-only stream over a data file, with size, read,
 * seek, tell and close answering as SDL expects, and that SDL's bitmap loader can read through it.
 * A path that does not exist yields a null stream.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/file_access.h"
#include "temp_folder.h"

namespace {

TEST(DataFileRW, ReadsAFileWholeAndSeeks) {
  TempFolder folder;
  std::string content;
  for (int i = 0; i < 10000; ++i) content += static_cast<char>(i * 7);
  const std::string path = folder.Write("blob.bin", content);

  SDL_RWops* rw = kit::OpenDataFileRW(path.c_str());
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(SDL_RWsize(rw), 10000);
  std::string read(10000, '\0');
  EXPECT_EQ(SDL_RWread(rw, read.data(), 1, read.size()), read.size());
  EXPECT_EQ(read, content);
  // At the end of the file a read returns 0 elements instead of failing.
  EXPECT_EQ(SDL_RWread(rw, read.data(), 1, 1), 0u);
  EXPECT_EQ(SDL_RWseek(rw, -10, RW_SEEK_END), 9990);
  EXPECT_EQ(SDL_RWtell(rw), 9990);
  EXPECT_EQ(SDL_RWseek(rw, 5, RW_SEEK_CUR), 9995);
  // A write returns 0 because the stream only reads.
  EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0u);
  EXPECT_EQ(SDL_RWclose(rw), 0);

  EXPECT_EQ(kit::OpenDataFileRW((folder / "missing.bin").c_str()), nullptr);
}

TEST(DataFileRW, LoadsABitmapThroughTheTable) {
  TempFolder folder;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  const std::string path = folder / "tiny.bmp";
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);

  // Passing 1 makes SDL close the stream once the bitmap is loaded, so nothing else must close it.
  SDL_Surface* loaded = SDL_LoadBMP_RW(kit::OpenDataFileRW(path.c_str()), 1);
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  EXPECT_EQ(loaded->w, 3);
  EXPECT_EQ(loaded->h, 2);
  SDL_FreeSurface(loaded);
}

}  // namespace
