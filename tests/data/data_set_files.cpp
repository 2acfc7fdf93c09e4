/*
 * Reads data-set files as raw bytes, or by line and by token through the kit as the game does, and
 * takes sizes and lengths from image and sound headers. Le and Be build unsigned integers from
 * bytes at an offset, for the little-endian RIFF, Ogg and BMP fields and the big-endian PNG ones.
 */
#include "data_set_files.h"

#include <fstream>
#include <iterator>

#include "kit/kit.h"

namespace data_test {
namespace {

std::uint64_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  // The highest byte is shifted in first, so bytes 01 02 with bytes=2 give 0x0201 = 513, where Be
  // gives 0x0102 = 258.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint64_t Be(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Walks RIFF chunks from offset 12, each an 8-byte id-and-size header and a body padded to even
// length, so a 5-byte body moves on by 14. The data chunk's size, cut to the bytes present, over
// the fmt byte rate gives seconds: 352800 at 176400 is 2.0. A data chunk met before fmt yields
// nothing.
std::optional<double> WavSeconds(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  std::uint64_t byte_rate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint64_t size = Le(b, at + 4, 4);
    if (id == "fmt " && at + 16 <= b.size()) byte_rate = Le(b, at + 16, 4);
    if (id == "data") {
      if (byte_rate == 0) return std::nullopt;
      const std::uint64_t available = std::min<std::uint64_t>(size, b.size() - at - 8);
      return double(available) / double(byte_rate);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Granule position of the last "OggS" page over the identification header's rate: 88200 over 44100
// gives 2.0.
std::optional<double> OggSeconds(const std::string& b) {
  // The sample rate is in the identification header ("\x01vorbis", version,
  // channels, rate); the length is the granule position of the last page.
  const std::size_t id = b.find("\x01vorbis");
  const std::size_t last = b.rfind("OggS");
  if (id == std::string::npos || last == std::string::npos || id + 16 > b.size() || last + 14 > b.size()) {
    return std::nullopt;
  }
  const std::uint64_t rate = Le(b, id + 12, 4);
  const std::uint64_t granule = Le(b, last + 6, 8);
  if (rate == 0) return std::nullopt;
  return double(granule) / double(rate);
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadLinesThroughKit(const std::filesystem::path& file) {
  std::string text;
  const int h = kit::OpenDataFile(file.c_str());
  if (h == 0) return text;
  char line[2048];
  // Each line read gets its own "\n", so the text ends with one.
  while (!kit::IsDataFileEnd(h) && kit::ReadDataLine(h, line, sizeof line) == 0) {
    text += line;
    text += '\n';
  }
  kit::CloseDataFile(h);
  return text;
}

std::vector<std::string> ScanTokensThroughKit(const std::filesystem::path& file) {
  std::vector<std::string> tokens;
  const int h = kit::OpenDataFile(file.c_str());
  if (h == 0) return tokens;
  char token[128];
  // Stops when a scan fills no token, or right after "<end>", which is kept.
  while (kit::ScanDataFile(h, "%s", token) == 1) {
    tokens.emplace_back(token);
    if (tokens.back() == "<end>") break;
  }
  kit::CloseDataFile(h);
  return tokens;
}

std::optional<ImageSize> ReadImageSize(const std::filesystem::path& file) {
  const std::string b = ReadFile(file);
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
    return ImageSize{static_cast<std::int64_t>(Be(b, 16, 4)), static_cast<std::int64_t>(Be(b, 20, 4))};
  }
  if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    // The height is signed; a negative one, such as -16, is reported as 16.
    return ImageSize{static_cast<std::int32_t>(Le(b, 18, 4)), height < 0 ? -std::int64_t(height) : height};
  }
  return std::nullopt;
}

std::optional<double> ReadSoundSeconds(const std::filesystem::path& file) {
  const std::string b = ReadFile(file);
  // The extension must match exactly in lower case; any other gives nothing.
  if (file.extension() == ".wav") return WavSeconds(b);
  if (file.extension() == ".ogg") return OggSeconds(b);
  return std::nullopt;
}

}  // namespace data_test
