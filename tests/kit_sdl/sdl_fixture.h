// The SDL back end started headless (dummy drivers, software renderer) for
// one test, in a temporary working folder for fixture files (which load by
// their relative names through the file layer, as the game's do).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kit::testing {

class SdlKitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a PNG of the given ARGB pixels (row by row) and returns its
  // relative path.
  std::string WritePng(const std::string& name, int width, int height,
                       const std::vector<uint32_t>& argb);
  std::string WriteSolidPng(const std::string& name, int width, int height, uint32_t argb);
  // Writes a 16-bit stereo WAV at 44100 Hz whose samples follow sample(i).
  std::string WriteWav(const std::string& name, int frames);
  // Writes a file of the given bytes and returns its path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  // Registers the Japanese system font and makes a font of it.
  int MakeFont(int size, int fontType = 19);

  // Reads the back buffer; At(x, y) then gives its ARGB pixels.
  void Read();
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * 640 + x]; }
  // Whether every pixel read is opaque black.
  bool AllBlack() const;
  std::unique_ptr<test_support::ScopedTempDir> temp_;
  std::filesystem::path dir_;
  std::filesystem::path artefacts_;  // the working folder the test began in
  std::vector<uint32_t> pixels_;
  std::vector<char> fontBytes_;
};

// Whether two RGB colours agree within tolerance per channel.
::testing::AssertionResult NearColour(uint32_t actual, uint32_t expected, int tolerance = 1);

}  // namespace kit::testing
