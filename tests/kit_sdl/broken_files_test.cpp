// Broken data files (empty, cut short, not what their name says) fail to
// load with -1, never crash, and leave no file of the file layer open.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "kit/kit.h"
#include "kit/sdl/draw/image_header.h"
#include "kit/sdl/sdl_test_hooks.h"
#include "file_bytes.h"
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

// Watches the blocks SDL allocates, the decoded pictures among them: records
// the largest asked for and refuses any larger than the largest picture that
// loads, so that a check that lets a huge picture through fails the test
// without taking gigabytes.
class SdlAllocationWatch {
 public:
  static constexpr size_t kLargestPicture = size_t{8192} * 8192 * 4;

  SdlAllocationWatch() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static size_t Largest() { return largest_; }

 private:
  static bool Allow(size_t bytes) {
    largest_ = std::max(largest_, bytes);
    return bytes <= kLargestPicture + 4096;
  }
  static void* Malloc(size_t bytes) { return Allow(bytes) ? malloc_(bytes) : nullptr; }
  static void* Calloc(size_t count, size_t size) {
    const bool fits = size == 0 || count <= SIZE_MAX / size;
    return fits && Allow(count * size) ? calloc_(count, size) : nullptr;
  }
  static void* Realloc(void* block, size_t bytes) {
    return Allow(bytes) ? realloc_(block, bytes) : nullptr;
  }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline size_t largest_ = 0;
};

std::string Fixture(const char* name) {
  std::ifstream in(std::string(TAVRINEK_SOURCE_DIR) + "/tests/fixtures/pictures/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(BrokenFilesTest, PicturesLargerThanAnyTheGameDrawsAreRefused) {
  // Headers that claim a huge picture, or hide one from a check that reads
  // them differently from the decoder, followed by next to nothing: the
  // decoder would clear gigabytes before finding out.
  const std::string pngHead = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + BigEndian(8) +
                              BigEndian(8) + std::string("\x08\x02\0\0\0\x4b\x6d\x29\xdc", 9);
  const std::string jpegFrame30000("\xff\xc0\0\x0b\x08\x75\x30\x75\x30\x01\x01\x11\0", 13);
  const struct {
    const char* what;
    std::string bytes;
    bool known;  // what the header check finds
    ImageType type;
    int width, height;
  } pictures[] = {
      {"PNG 60000 x 60000",
       std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + BigEndian(60000) + BigEndian(60000) +
               std::string("\x08\x06\0\0\0\0\0\0\0\0\0\0\0IEND\0\0\0\0", 21),
       true, ImageType::kPng, 60000, 60000},
      // The decoder would read on past the end, for ever.
      {"PNG chunk longer than the file", pngHead + BigEndian(0x7fffffff) + "tEXtabc", false,
       ImageType::kPng, 0, 0},
      {"BMP 100000 x -100000",
       "BM" + std::string(12, '\0') + LittleEndian(40) + LittleEndian(100000) +
           LittleEndian(static_cast<uint32_t>(-100000)) + std::string(28, '\0'),
       true, ImageType::kBmp, 100000, 100000},
      {"JPEG 65535 x 65535", std::string("\xff\xd8\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03", 12), true,
       ImageType::kJpeg, 65535, 65535},
      // FF 00 is a stuffed zero to the decoder, so the 00 13 after it is no
      // segment length that would hide the first frame.
      {"JPEG frame after a stuffed zero", Fixture("jpeg_decoy_frame.jpg"), true, ImageType::kJpeg,
       30000, 30000},
      {"JPEG frame after fill bytes and an empty segment",
       std::string("\xff\xd8\xff\xff\xff\xe1\0\0", 8) + jpegFrame30000, true, ImageType::kJpeg,
       30000, 30000},
      // Loaded by content detection, this 1 x 1 JPEG decoded as a picture in
      // another format, of the size its text gives.
      {"SVG text behind a JPEG start", Fixture("svg_behind_jpeg.jpg"), true, ImageType::kJpeg, 1,
       1},
  };
  for (const auto& picture : pictures) {
    ASSERT_GT(picture.bytes.size(), 8u) << picture.what;
    SDL_RWops* memory = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    ImageHeader header;
    EXPECT_EQ(ReadImageHeader(memory, &header), picture.known) << picture.what;
    EXPECT_EQ(SDL_RWtell(memory), 0) << picture.what;
    SDL_RWclose(memory);
    if (picture.known) {
      EXPECT_EQ(header.type, picture.type) << picture.what;
      EXPECT_EQ(header.width, picture.width) << picture.what;
      EXPECT_EQ(header.height, picture.height) << picture.what;
    }
    const SdlAllocationWatch watch;
    EXPECT_EQ(LoadImageFile(WriteFile("hostile.dat", picture.bytes).c_str()), -1) << picture.what;
    EXPECT_LE(SdlAllocationWatch::Largest(), SdlAllocationWatch::kLargestPicture) << picture.what;
  }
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
