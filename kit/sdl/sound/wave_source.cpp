// The WAVE reader: integer PCM of 8, 16, 24 or 32 bits and 32-bit float
// samples, plain or in the extensible format. The chunks are walked up to the
// first "data" chunk after the format chunk. A WAVE written to a pipe cannot
// go back to set its sizes: tools leave 0, 0x7FFFF000 or 0xFFFFFFFF as the
// data size, and as the RIFF size that with the header's, written before any
// sample. A data chunk whose size is more than the file holds is read as far
// as the file goes, and so is one whose size is 0 where the RIFF size ends
// before the data or past the end of the file; a size of 0 in a RIFF that
// counts chunks after it is an empty data chunk. Either way the length is
// that of the samples the file holds.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
// The GUID of an extensible format's sample type after its first two bytes
// (which hold the plain format tag).
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

class WaveSource final : public SoundSource {
 public:
  WaveSource(SDL_RWops* file, Sint64 dataStart, int fileFrameBytes, bool packed24, uint64_t frames)
      : file_(file), dataStart_(dataStart), fileFrameBytes_(fileFrameBytes), packed24_(packed24), left_(frames) {}

  bool Seek(uint64_t frame) override {
    if (frame > lengthFrames) return false;
    const Sint64 at = dataStart_ + static_cast<Sint64>(frame) * fileFrameBytes_;
    if (SDL_RWseek(file_, at, RW_SEEK_SET) != at) return false;
    left_ = lengthFrames - frame;
    return true;
  }

  int Read(void* buffer, int bytes) override {
    const int frameBytes = packed24_ ? channels * 4 : fileFrameBytes_;
    const uint64_t frames = std::min<uint64_t>(left_, static_cast<uint64_t>(bytes / frameBytes));
    if (frames == 0) return 0;
    const size_t fileBytes = static_cast<size_t>(frames) * static_cast<size_t>(fileFrameBytes_);
    unsigned char* into = static_cast<unsigned char*>(buffer);
    if (packed24_) {
      packed_.resize(fileBytes);
      into = packed_.data();
    }
    if (SDL_RWread(file_, into, 1, fileBytes) != fileBytes) return -1;
    if (packed24_) {
      // Each three-byte sample becomes the high bytes of a 32-bit one.
      auto* out = static_cast<int32_t*>(buffer);
      for (size_t i = 0; i < fileBytes / 3; ++i) {
        out[i] = static_cast<int32_t>(Little(&packed_[i * 3], 3) << 8);
      }
    }
    left_ -= frames;
    return static_cast<int>(frames) * frameBytes;
  }

 private:
  SDL_RWops* file_;
  Sint64 dataStart_;
  int fileFrameBytes_;
  bool packed24_;
  uint64_t left_;
  std::vector<unsigned char> packed_;
};

struct WaveFormat {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

bool ReadFormat(SDL_RWops* file, uint32_t length, WaveFormat* format) {
  unsigned char fmt[40] = {};
  if (length < 16) return false;
  const size_t wanted = std::min<size_t>(length, sizeof fmt);
  if (SDL_RWread(file, fmt, 1, wanted) != wanted) return false;
  format->tag = static_cast<uint16_t>(Little(fmt, 2));
  format->channels = static_cast<int>(Little(fmt + 2, 2));
  format->rate = static_cast<int>(std::min<uint32_t>(Little(fmt + 4, 4), INT32_MAX));
  format->blockAlign = static_cast<int>(Little(fmt + 12, 2));
  format->bits = static_cast<int>(Little(fmt + 14, 2));
  if (format->tag == kExtensible) {
    if (wanted < 40 || std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) != 0) return false;
    format->tag = static_cast<uint16_t>(Little(fmt + 24, 2));
  }
  return true;
}

// The SDL format of the samples as Read gives them, or 0 for formats not read.
SDL_AudioFormat SampleFormat(const WaveFormat& format) {
  if (format.tag == kFloat) return format.bits == 32 ? AUDIO_F32LSB : 0;
  if (format.tag != kPcm) return 0;
  switch (format.bits) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    case 24:
    case 32:
      return AUDIO_S32LSB;
    default:
      return 0;
  }
}

}  // namespace

std::unique_ptr<SoundSource> OpenWaveSource(SDL_RWops* file) {
  const Sint64 size = SDL_RWsize(file);
  Sint64 position = SDL_RWtell(file);
  unsigned char head[12];
  if (size < 0 || position < 0 || SDL_RWread(file, head, 1, 12) != 12 ||
      std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return nullptr;
  }
  const Sint64 riffEnd = position + 8 + static_cast<Sint64>(Little(head + 4, 4));
  position += 12;
  std::optional<WaveFormat> format;
  uint32_t dataLength = 0;
  for (;;) {
    unsigned char chunk[8];  // type, length
    if (SDL_RWseek(file, position, RW_SEEK_SET) != position || SDL_RWread(file, chunk, 1, 8) != 8) {
      return nullptr;
    }
    const uint32_t length = Little(chunk + 4, 4);
    position += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
      format.emplace();
      if (!ReadFormat(file, length, &*format)) return nullptr;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return nullptr;
      dataLength = length;
      break;
    }
    position += static_cast<Sint64>(length) + (length & 1);  // chunks are padded to even sizes
    if (position >= size) return nullptr;
  }
  const SDL_AudioFormat sampleFormat = SampleFormat(*format);
  if (sampleFormat == 0 || format->channels < 1 ||
      format->blockAlign != format->channels * format->bits / 8) {
    return nullptr;
  }
  // `position` is where the data starts.
  const uint64_t rest = static_cast<uint64_t>(size - position);
  const bool piped = dataLength > rest || (dataLength == 0 && (riffEnd <= position || riffEnd > size));
  const uint64_t held = piped ? rest : dataLength;
  const uint64_t frames = held / static_cast<uint64_t>(format->blockAlign);
  auto source = std::make_unique<WaveSource>(file, position, format->blockAlign, format->bits == 24, frames);
  source->format = sampleFormat;
  source->channels = format->channels;
  source->rate = format->rate;
  source->lengthFrames = frames;
  return source;
}

}  // namespace kit
