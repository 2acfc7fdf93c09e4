#include "kit/sdl/sound_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "kit/sdl/sound_source.h"

namespace kit {

namespace {

bool DeclaredWithin(const SoundSource& source, int maxSeconds) {
  return maxSeconds >= 0 && source.rate > 0 &&
         source.declaredFrames <= static_cast<uint64_t>(maxSeconds) * static_cast<uint64_t>(source.rate);
}

// Opens the source that `name` says, if its declared length is within the limit.
std::unique_ptr<SoundSource> OpenWithin(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::optional<SoundType> type = SoundTypeOfName(name);
  if (!type) return nullptr;
  std::unique_ptr<SoundSource> source = OpenSoundSource(file, *type);
  return source && DeclaredWithin(*source, maxSeconds) ? std::move(source) : nullptr;
}

// A sound's decoded samples never take more than this many bytes a second
// of its limit (48 kHz stereo), at the file's own rate or at the device's.
constexpr size_t kMaxBytesPerSecond = 48000 * 2 * sizeof(int16_t);
// The samples read at a time (whole frames of any source format: at most
// eight channels of four bytes).
constexpr int kBlockBytes = 32 * 1024;

// Converts `bytes` bytes at `buffer` (which holds bytes * cvt.len_mult) in
// place; the bytes it then holds.
int Convert(SDL_AudioCVT& cvt, Uint8* buffer, int bytes) {
  if (!cvt.needed) return bytes;
  cvt.buf = buffer;
  cvt.len = bytes;
  return SDL_ConvertAudio(&cvt) == 0 ? cvt.len_cvt : -1;
}

bool Decode(SoundSource& source, int maxSeconds, int rate, int channels, DecodedSound* out) {
  // Each block is brought to signed 16-bit and the device's channels at the
  // file's rate; the whole is then brought to the device's rate at once, as
  // SDL's stream converter loses samples at the ends of what it is given.
  SDL_AudioCVT toDevice;
  if (SDL_BuildAudioCVT(&toDevice, source.format, static_cast<Uint8>(source.channels), source.rate,
                        AUDIO_S16SYS, static_cast<Uint8>(channels), source.rate) < 0) {
    return false;
  }
  const size_t width = static_cast<size_t>(channels);
  const size_t maxBytes = static_cast<size_t>(maxSeconds) * kMaxBytesPerSecond;
  const size_t maxSamples = std::min(static_cast<size_t>(maxSeconds) * static_cast<size_t>(source.rate) * width,
                                     maxBytes / sizeof(int16_t));
  std::vector<int16_t>& samples = out->samples;
  // Room for the declared length, within the limit (the limit was checked).
  samples.reserve(std::min<size_t>(static_cast<size_t>(source.declaredFrames) * width, maxSamples));
  std::vector<Uint8> block(static_cast<size_t>(kBlockBytes) * static_cast<size_t>(std::max(toDevice.len_mult, 1)));
  for (;;) {
    int bytes = source.Read(block.data(), kBlockBytes);
    if (bytes < 0) return false;
    if (bytes == 0) break;
    bytes = Convert(toDevice, block.data(), bytes);
    if (bytes < 0) return false;
    const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
    if (count > maxSamples - samples.size()) return false;
    const size_t had = samples.size();
    samples.resize(had + count);
    std::memcpy(samples.data() + had, block.data(), count * sizeof(int16_t));
  }
  samples.resize(samples.size() - samples.size() % width);
  if (source.rate != rate && !samples.empty()) {
    SDL_AudioCVT toRate;
    if (SDL_BuildAudioCVT(&toRate, AUDIO_S16SYS, static_cast<Uint8>(channels), source.rate,
                          AUDIO_S16SYS, static_cast<Uint8>(channels), rate) < 0) {
      return false;
    }
    const size_t bytes = samples.size() * sizeof(int16_t);
    if (bytes > static_cast<size_t>(INT32_MAX) / static_cast<size_t>(toRate.len_mult)) return false;
    samples.resize((bytes * static_cast<size_t>(toRate.len_mult) + 1) / sizeof(int16_t));
    const int converted =
        Convert(toRate, reinterpret_cast<Uint8*>(samples.data()), static_cast<int>(bytes));
    if (converted < 0 || static_cast<size_t>(converted) > maxBytes) return false;
    samples.resize(static_cast<size_t>(converted) / sizeof(int16_t) / width * width);
  }
  out->frames = samples.size() / width;
  return out->frames > 0;
}

}  // namespace

int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::unique_ptr<SoundSource> source = OpenWithin(file, name, maxSeconds);
  if (!source) return -1;
  return static_cast<int>(source->declaredFrames * 1000 / static_cast<uint64_t>(source->rate));
}

bool DecodeSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds, int rate,
                       int channels, DecodedSound* out) {
  *out = DecodedSound{};
  const std::optional<SoundType> type = SoundTypeOfName(name);
  const std::unique_ptr<SoundSource> source = type ? OpenSoundSource(file, *type) : nullptr;
  return source && DecodeSourceWithin(*source, maxSeconds, rate, channels, out);
}

bool DecodeSourceWithin(SoundSource& source, int maxSeconds, int rate, int channels,
                        DecodedSound* out) {
  *out = DecodedSound{};
  if (DeclaredWithin(source, maxSeconds) && rate > 0 && channels > 0 &&
      Decode(source, maxSeconds, rate, channels, out)) {
    out->samples.shrink_to_fit();
    return true;
  }
  *out = DecodedSound{};
  return false;
}

}  // namespace kit
