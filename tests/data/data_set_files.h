// Helpers for the data-set checks: where the committed data set lies and
// small readers for the file headers that the checks look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace data_test {

inline std::filesystem::path DataRoot() { return std::filesystem::path(TAVRINEK_SOURCE_DIR) / "data"; }

std::string ReadFile(const std::filesystem::path& file);

// The text as the game's JSON reader sees it: lines read through the kit
// with a 2048-byte buffer, joined with "\n".
std::string ReadLinesThroughKit(const std::filesystem::path& file);

// The white-space separated tokens as the game's map reader scans them
// through the kit ("%s"), up to and including "<end>".
std::vector<std::string> ScanTokensThroughKit(const std::filesystem::path& file);

struct ImageSize {
  std::int64_t width = 0, height = 0;
};
// Size from a PNG's IHDR or a BMP's info header; nothing for anything else.
std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file);

// Length in seconds of a PCM WAV or an Ogg Vorbis file; nothing if unreadable.
std::optional<double> ReadSoundSeconds(const std::filesystem::path& file);

}  // namespace data_test
