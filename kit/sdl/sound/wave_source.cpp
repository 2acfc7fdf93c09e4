// The WAVE reader, over libsndfile; the samples come as signed 16-bit. It
// reads RIFF and RF64 WAVE files of integer PCM of 8 to 32 bits, 32- and
// 64-bit float, µ-law, A-law, IMA ADPCM, Microsoft ADPCM and GSM 6.10, plain
// or in the extensible format.
// libsndfile tells formats by their content, so the file must start as a
// WAVE and be one to libsndfile too: any other file named ".wav" is refused.
//
// Before libsndfile sees the file its chunks are walked up to the first
// "data" chunk after the format chunk. A WAVE written to a pipe cannot go
// back to set its sizes: tools leave 0, 0x7FFFF000 or 0xFFFFFFFF as the data
// size, and as the RIFF size that with the header's, written before any
// sample. A data chunk whose size is more than the file holds is read as far
// as the file goes, and so is one whose size is 0 where the RIFF size ends
// before the data or past the end of the file; a size of 0 in a RIFF that
// counts chunks after it is an empty data chunk. For such a placeholder
// libsndfile reads a view of the file in which the data chunk's size is what
// the file holds. Either way the length is that of the samples the file holds.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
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

// The file as libsndfile reads it: from where the sound starts to the end of
// the file, with the four bytes at `patchAt` (from the start; -1: none) read
// as `patch`. Each view keeps its own position, so that two readers may
// share the file.
struct FileView {
  SDL_RWops* file = nullptr;
  Sint64 start = 0;
  Sint64 length = 0;  // when opened
  Sint64 at = 0;      // from the start
  Sint64 patchAt = -1;
  unsigned char patch[4] = {};
  // Set when a read gave less than the file held when opened: it has been
  // cut short since, or cannot be read.
  bool broken = false;
};

sf_count_t ViewLength(void* view) { return static_cast<FileView*>(view)->length; }

sf_count_t ViewTell(void* view) { return static_cast<FileView*>(view)->at; }

// Moves the view's position only: the file is moved there when read.
sf_count_t ViewSeek(sf_count_t offset, int whence, void* view) {
  FileView& v = *static_cast<FileView*>(view);
  Sint64 to = offset;
  if (whence == SEEK_CUR) {
    to += v.at;
  } else if (whence == SEEK_END) {
    to += v.length;
  }
  if (to < 0) return -1;
  v.at = to;
  return to;
}

sf_count_t ViewRead(void* buffer, sf_count_t count, void* view) {
  FileView& v = *static_cast<FileView*>(view);
  if (count <= 0) return 0;
  const sf_count_t from = v.at;
  // Asking where the file stands costs less than a seek, which may drop
  // what the file has buffered.
  if (SDL_RWtell(v.file) != v.start + from && SDL_RWseek(v.file, v.start + from, RW_SEEK_SET) != v.start + from) {
    v.broken = from < v.length;
    return 0;
  }
  const sf_count_t read = static_cast<sf_count_t>(SDL_RWread(v.file, buffer, 1, static_cast<size_t>(count)));
  v.at += read;
  if (read < count && from + read < v.length) v.broken = true;
  // The patched bytes that fall within what was read.
  for (int i = 0; i < 4 && v.patchAt >= 0; ++i) {
    const sf_count_t at = v.patchAt + i - from;
    if (at >= 0 && at < read) static_cast<unsigned char*>(buffer)[at] = v.patch[i];
  }
  return read;
}

sf_count_t ViewWrite(const void*, sf_count_t, void*) { return 0; }

// What the walk learns: where the data chunk's size is and, where it is a
// placeholder, the size the file holds.
struct WaveLayout {
  Sint64 dataSizeAt = 0;  // from the start of the sound
  std::optional<uint32_t> held;
};

// Whether the format chunk of `length` bytes at the file's position is one
// that may be handed to libsndfile: a channel count the mixer takes, and for
// integer PCM and float a block of one whole sample container per channel
// (libsndfile reads any other block size as if it were that).
bool FormatTaken(SDL_RWops* file, uint32_t length) {
  unsigned char fmt[40] = {};
  if (length < 16) return false;
  const size_t wanted = std::min<size_t>(length, sizeof fmt);
  if (SDL_RWread(file, fmt, 1, wanted) != wanted) return false;
  uint32_t tag = Little(fmt, 2);
  const int channels = static_cast<int>(Little(fmt + 2, 2));
  const uint32_t blockAlign = Little(fmt + 12, 2);
  const uint32_t bits = Little(fmt + 14, 2);
  // More are refused before libsndfile sizes its buffers by a forged count.
  if (channels < 1 || channels > kMaxSoundChannels) return false;
  if (tag == kExtensible && wanted == sizeof fmt && std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) == 0) {
    tag = Little(fmt + 24, 2);
  }
  if (tag == kPcm || tag == kFloat) {
    return bits > 0 && blockAlign == static_cast<uint32_t>(channels) * ((bits + 7) / 8);
  }
  return true;
}

// Walks the chunks of the RIFF or RF64 WAVE at the file's position up to the
// first data chunk after the format chunk; none when the file is no WAVE.
std::optional<WaveLayout> Walk(SDL_RWops* file, Sint64 start, Sint64 size) {
  unsigned char head[12];
  if (SDL_RWread(file, head, 1, 12) != 12 ||
      (std::memcmp(head, "RIFF", 4) != 0 && std::memcmp(head, "RF64", 4) != 0) ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  const bool rf64 = std::memcmp(head, "RF64", 4) == 0;
  const Sint64 riffEnd = start + 8 + static_cast<Sint64>(Little(head + 4, 4));
  Sint64 position = start + 12;
  bool format = false;
  for (;;) {
    unsigned char chunk[8];  // type, length
    if (SDL_RWseek(file, position, RW_SEEK_SET) != position || SDL_RWread(file, chunk, 1, 8) != 8) {
      return std::nullopt;
    }
    const uint32_t length = Little(chunk + 4, 4);
    position += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
      if (!FormatTaken(file, length)) return std::nullopt;
      format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return std::nullopt;
      WaveLayout layout;
      layout.dataSizeAt = position - 4 - start;
      // An RF64 file gives its sizes in its "ds64" chunk, which libsndfile reads.
      if (rf64) return layout;
      // `position` is where the data starts.
      const uint64_t rest = static_cast<uint64_t>(size - position);
      if (length > rest || (length == 0 && (riffEnd <= position || riffEnd > size))) {
        layout.held = static_cast<uint32_t>(std::min<uint64_t>(rest, UINT32_MAX));
      }
      return layout;
    }
    position += static_cast<Sint64>(length) + (length & 1);  // chunks are padded to even sizes
    if (position >= size) return std::nullopt;
  }
}

bool MajorFormatIsWave(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// The encodings read. The others that libsndfile knows in a WAVE (such as
// G.721 ADPCM and MPEG audio) are rare in sound files and stay refused.
bool EncodingTaken(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
    case SF_FORMAT_GSM610:
      return true;
    default:
      return false;
  }
}

class WaveSource final : public SoundSource {
 public:
  WaveSource(SDL_RWops* file, Sint64 start, Sint64 length) {
    view_.file = file;
    view_.start = start;
    view_.length = length;
  }
  WaveSource(const WaveSource&) = delete;
  WaveSource& operator=(const WaveSource&) = delete;
  ~WaveSource() override {
    if (sound_) sf_close(sound_);
  }

  bool Open(const WaveLayout& layout) {
    layout_ = layout;
    if (layout.held) {
      view_.patchAt = layout.dataSizeAt;
      for (int i = 0; i < 4; ++i) view_.patch[i] = static_cast<unsigned char>(*layout.held >> (8 * i));
    }
    SF_INFO info{};
    if (!OpenSndfile(&info) || !MajorFormatIsWave(info.format) || !EncodingTaken(info.format) ||
        info.frames < 0) {
      return false;
    }
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    floats_ = encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
    format = AUDIO_S16SYS;
    channels = info.channels;
    rate = info.samplerate;
    lengthFrames = static_cast<uint64_t>(info.frames);
    // libsndfile cannot seek in GSM 6.10, whose decoder carries its state
    // from block to block: it is opened again and read to the frame.
    readToSeek_ = encoding == SF_FORMAT_GSM610;
    return true;
  }

  int Read(void* buffer, int bytes) override {
    const sf_count_t frames = bytes / (channels * 2);
    if (!sound_) return -1;  // not opened again in a seek
    if (frames <= 0) return 0;
    view_.broken = false;
    const sf_count_t read = floats_ ? ReadFloats(static_cast<short*>(buffer), frames)
                                    : sf_readf_short(sound_, static_cast<short*>(buffer), frames);
    // Samples as far as a file cut short goes are not the sound's either.
    if (view_.broken) return -1;
    if (read <= 0) return sf_error(sound_) == SF_ERR_NO_ERROR ? 0 : -1;
    at_ += static_cast<uint64_t>(read);
    return static_cast<int>(read) * channels * 2;
  }

  bool SeeksByReading() const override { return readToSeek_; }

  std::unique_ptr<SoundSource> OpenAnother() override {
    auto another = std::make_unique<WaveSource>(view_.file, view_.start, view_.length);
    if (!another->Open(layout_) || another->channels != channels || another->rate != rate ||
        another->lengthFrames != lengthFrames) {
      return nullptr;
    }
    return another;
  }

  bool Seek(uint64_t frame) override {
    if (frame > lengthFrames) return false;
    if (!readToSeek_) {
      if (sf_seek(sound_, static_cast<sf_count_t>(frame), SEEK_SET) != static_cast<sf_count_t>(frame)) {
        return false;
      }
      at_ = frame;
      return true;
    }
    // From the start, or on from here when the frame lies ahead.
    if (frame < at_) {
      SF_INFO info{};
      if (!OpenSndfile(&info) || info.frames != static_cast<sf_count_t>(lengthFrames)) return false;
      at_ = 0;
    }
    skipped_.resize(4096 * static_cast<size_t>(channels));
    while (at_ < frame) {
      const sf_count_t wanted = static_cast<sf_count_t>(std::min<uint64_t>(frame - at_, 4096));
      view_.broken = false;
      const sf_count_t read = sf_readf_short(sound_, skipped_.data(), wanted);
      if (read <= 0 || view_.broken) return false;
      at_ += static_cast<uint64_t>(read);
    }
    return true;
  }

 private:
  // Opens libsndfile over the view from the start of the sound, in place of
  // any opened before.
  bool OpenSndfile(SF_INFO* info) {
    if (sound_) sf_close(sound_);
    sound_ = nullptr;
    view_.at = 0;
    SF_VIRTUAL_IO io{ViewLength, ViewSeek, ViewRead, ViewWrite, ViewTell};
    sound_ = sf_open_virtual(&io, SFM_READ, info, &view_);
    return sound_ != nullptr;
  }

  // libsndfile gives float samples as 16-bit ones unscaled, or scaled to
  // the loudest sample of the whole file: they are read as floats and
  // brought to 16-bit here, full scale to full scale, those beyond it
  // clipped (and those that are no number silent).
  sf_count_t ReadFloats(short* out, sf_count_t frames) {
    floatBuffer_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    const sf_count_t read = sf_readf_float(sound_, floatBuffer_.data(), frames);
    const size_t samples = static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(channels);
    for (size_t i = 0; i < samples; ++i) {
      const float scaled = floatBuffer_[i] * 32767.0f;
      if (std::isnan(scaled)) {
        out[i] = 0;
      } else {
        out[i] = static_cast<short>(std::lrint(std::clamp(scaled, -32768.0f, 32767.0f)));
      }
    }
    return read;
  }

  FileView view_;
  WaveLayout layout_;
  SNDFILE* sound_ = nullptr;
  bool floats_ = false;
  std::vector<float> floatBuffer_;
  bool readToSeek_ = false;
  std::vector<short> skipped_;  // what a seek reads past
  uint64_t at_ = 0;  // the frame Read gives next
};

}  // namespace

std::unique_ptr<SoundSource> OpenWaveSource(SDL_RWops* file) {
  const Sint64 size = SDL_RWsize(file);
  const Sint64 start = SDL_RWtell(file);
  if (size < 0 || start < 0 || start > size) return nullptr;
  const std::optional<WaveLayout> layout = Walk(file, start, size);
  if (!layout) return nullptr;
  auto source = std::make_unique<WaveSource>(file, start, size - start);
  if (!source->Open(*layout)) return nullptr;
  return source;
}

}  // namespace kit
