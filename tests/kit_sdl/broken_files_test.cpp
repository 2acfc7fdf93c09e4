// Broken data files (empty, cut short, not what their name says) fail to
// load with -1, never crash, and leave no file of the file layer open.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

using BrokenFilesTest = SdlKitTest;

TEST_F(BrokenFilesTest, FailToLoadAndLeaveNoFileOpen) {
  const std::string pngHead("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"empty", ""},
      {"Ogg magic only", "OggS"},
      {"Ogg page cut short", std::string("OggS\0\x02", 6) + std::string(20, '\0')},
      {"RIFF header cut short", "RIFF\x24\0\0\0WAVEfmt "},
      {"PNG header cut short", pngHead},
      {"junk", "not a picture and not a sound"},
  };
  const struct {
    const char* name;
    std::function<int(const char*)> load;
  } loaders[] = {
      {"LoadImageFile", [](const char* p) { return LoadImageFile(p); }},
      {"LoadMusic", [](const char* p) { return LoadMusic(p); }},
      {"LoadSoundEffect", [](const char* p) { return LoadSoundEffect(p, 3, -1); }},
  };
  // Data-file handles take the lowest free slot, so a file left open by a
  // failed load shows as a different handle for the next open.
  const std::string probe = WriteFile("probe.txt", "x\n");
  const int firstFree = OpenDataFile(probe.c_str());
  ASSERT_NE(firstFree, 0);
  ASSERT_EQ(CloseDataFile(firstFree), 0);
  for (const auto& file : files) {
    const std::string path = WriteFile("broken.dat", file.bytes);
    for (const auto& loader : loaders) {
      EXPECT_EQ(loader.load(path.c_str()), -1) << loader.name << ": " << file.what;
      const int next = OpenDataFile(probe.c_str());
      EXPECT_EQ(next, firstFree) << loader.name << " left " << file.what << " open";
      CloseDataFile(next);
    }
  }
}

std::string BigEndian(uint32_t value) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

std::string LittleEndian(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

TEST_F(BrokenFilesTest, PicturesLargerThanAnyTheGameDrawsAreRefused) {
  // Headers that claim a huge picture, followed by next to nothing: the
  // decoder would clear gigabytes before finding out.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + BigEndian(60000) +
                          BigEndian(60000) + std::string("\x08\x06\0\0\0", 5);
  const std::string jpg = std::string("\xff\xd8\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03", 12);
  const std::string bmp = "BM" + std::string(12, '\0') + LittleEndian(40) + LittleEndian(100000) +
                          LittleEndian(static_cast<uint32_t>(-100000)) + std::string(28, '\0');
  EXPECT_EQ(LoadImageFile(WriteFile("huge.png", png).c_str()), -1);
  EXPECT_EQ(LoadImageFile(WriteFile("huge.jpg", jpg).c_str()), -1);
  EXPECT_EQ(LoadImageFile(WriteFile("huge.bmp", bmp).c_str()), -1);
  // The limit is 8192 pixels a side.
  EXPECT_EQ(LoadImageFile(WriteSolidPng("wide.png", 8193, 1, 0xFFFF0000).c_str()), -1);
  EXPECT_GT(LoadImageFile(WriteSolidPng("widest.png", 8192, 1, 0xFFFF0000).c_str()), 0);
}

TEST_F(BrokenFilesTest, EachPictureFormatStillLoads) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF2040C0);
  ASSERT_EQ(IMG_SavePNG(surface, (dir_ / "p.png").string().c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(surface, (dir_ / "j.jpg").string().c_str(), 90), 0);
  ASSERT_EQ(SDL_SaveBMP(surface, (dir_ / "b.bmp").string().c_str()), 0);
  SDL_FreeSurface(surface);
  for (const char* name : {"p.png", "j.jpg", "b.bmp"}) {
    const int image = LoadImageFile(name);
    int w = 0, h = 0;
    ASSERT_GT(image, 0) << name;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0) << name;
    EXPECT_EQ(w, 24) << name;
    EXPECT_EQ(h, 8) << name;
    EXPECT_TRUE(NearColour(kit::test::ReadImage(image)[0], 0x2040C0, 4)) << name;
  }
}

}  // namespace
}  // namespace kit::testing
