// Broken data files (empty, cut short, not what their name says) fail to
// load with -1, never crash, and leave no file of the file layer open.
#include <functional>
#include <string>

#include "kit/kit.h"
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

}  // namespace
}  // namespace kit::testing
