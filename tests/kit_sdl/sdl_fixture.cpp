/*
 * Runs each SDL test on a headless back end inside its own temporary folder. SetUp turns off the
 * log file, sets headless options, notes the starting folder, makes the temporary folder and only
 * then starts the platform. The Write helpers put fixture files into that folder and return their
 * names relative to it. Read fills pixels_ from the back buffer, which At and AllBlack then use.
 * TearDown saves the screen if the test failed, ends the platform and removes the folder last.
 */
#include "sdl_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/sdl/sdl_test_hooks.h"

namespace kit::testing {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

void PutLe(std::string& out, uint32_t value, int bytes) {
  // Least significant byte first: PutLe(s, 0x1234, 2) appends 0x34 then 0x12.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

void SdlKitTest::SetUp() {
  kit::test::SetLogFileEnabled(false);
  SdlOptions options;
  options.headless = true;
  SetSdlOptions(options);
  // Taken before the temporary folder exists, so it still names the folder the test began in.
  artefacts_ = std::filesystem::current_path();
  temp_ = std::make_unique<test_support::ScopedTempDir>(true);
  dir_ = temp_->Path();
  InstallBackend(MakeSdlBackend());
  // The options are set before the back end is installed and started.
  ASSERT_EQ(StartPlatform(), 0);
}

void SdlKitTest::TearDown() {
  if (HasFailure()) {
    // The picture at the failure, kept next to the test program.
    const std::string name = std::string("failed_") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    // Runs before EndPlatform, while the screen can still be read.
    SaveScreenToPng(0, 0, 640, 480, (artefacts_ / name).string().c_str(), -1);
  }
  EndPlatform();
  temp_.reset();
}

std::string SdlKitTest::WritePng(const std::string& name, int width, int height,
                                 const std::vector<uint32_t>& argb) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
    // argb is read row by row and must hold at least width × height pixels.
    for (int x = 0; x < width; ++x) row[x] = argb[static_cast<size_t>(y * width + x)];
  }
  EXPECT_EQ(IMG_SavePNG(surface, (dir_ / name).string().c_str()), 0);
  SDL_FreeSurface(surface);
  return name;
}

std::string SdlKitTest::WriteSolidPng(const std::string& name, int width, int height,
                                      uint32_t argb) {
  return WritePng(name, width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), argb));
}

std::string SdlKitTest::WriteWav(const std::string& name, int frames) {
  // Each frame is 4 bytes: two channels of 16 bits.
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
  std::string wav = "RIFF";
  // 36 counts "WAVE" (4), the fmt chunk header and body (8 + 16) and the data chunk header (8).
  PutLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);          // PCM
  PutLe(wav, 2, 2);          // stereo
  PutLe(wav, 44100, 4);      // rate
  PutLe(wav, 44100 * 4, 4);  // bytes per second
  PutLe(wav, 4, 2);          // block align
  PutLe(wav, 16, 2);         // bits
  wav += "data";
  PutLe(wav, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    // A sawtooth with a period of 200 frames running from -10000 to 9900, e.g. i = 150 gives 5000;
    // the cast to uint16_t keeps the two's complement bits for PutLe.
    const uint32_t sample = static_cast<uint16_t>(static_cast<int16_t>((i % 200) * 100 - 10000));
    PutLe(wav, sample, 2);
    PutLe(wav, sample, 2);
  }
  return WriteFile(name, wav);
}

std::string SdlKitTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
  return name;
}

int SdlKitTest::MakeFont(int size, int fontType) {
  // The font file is read once per fixture and its bytes are reused on later calls.
  if (fontBytes_.empty()) {
    std::ifstream in(kFontFile, std::ios::binary);
    fontBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The font is registered again on every call, before the handle is made from the registered
  // family.
  EXPECT_EQ(RegisterMemoryFont(fontBytes_.data(), fontBytes_.size()), 0);
  return CreateFontToHandle(RegisteredFontFamily(), size, -1, fontType, -1, -1, 0, -1);
}

void SdlKitTest::Read() {
  pixels_ = kit::test::ReadBackBuffer();
  ASSERT_EQ(pixels_.size(), 640u * 480u);
}

bool SdlKitTest::AllBlack() const {
  for (uint32_t p : pixels_) {
    // The top byte is masked off, so alpha does not matter.
    if ((p & 0xFFFFFF) != 0) return false;
  }
  return true;
}

::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected, int tolerance) {
  // Checks red, green and blue, skipping alpha, and fails at the first channel past tolerance:
  // 0x102030 against 0x102032 with tolerance 1 fails on blue, which differs by 2.
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "colour %06X, expected %06X (+-%d)", actual & 0xFFFFFF,
                    expected & 0xFFFFFF, tolerance);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kit::testing
