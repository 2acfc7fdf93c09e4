#include "kit/sdl/sound_decode.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <memory>

#include "kit/sdl/sound_source.h"

namespace kit {

namespace {

bool DeclaredWithin(const SoundSource& source, int maxSeconds) {
  return maxSeconds >= 0 && source.rate > 0 &&
         source.lengthFrames <= static_cast<uint64_t>(maxSeconds) * static_cast<uint64_t>(source.rate);
}

// Opens the source that `name` says, if its declared length is within the limit.
std::unique_ptr<SoundSource> OpenWithin(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::optional<SoundType> type = SoundTypeOfName(name);
  std::unique_ptr<SoundSource> source = type ? OpenSoundSource(file, *type, maxSeconds) : nullptr;
  return source && DeclaredWithin(*source, maxSeconds) ? std::move(source) : nullptr;
}

// A sound's decoded samples never take more than this many bytes a second
// of its limit (48 kHz stereo), at the file's own rate or at the device's.
constexpr size_t kMaxBytesPerSecond = 48000 * 2 * sizeof(int16_t);
// The samples read at a time (whole frames of any source format: at most
// eight channels of four bytes).
constexpr int kBlockBytes = 32 * 1024;
// A change of rate converts pieces of about this many frames, each with this
// many frames of its neighbours on either side.
constexpr size_t kResamplePiece = 64 * 1024;
constexpr size_t kResampleContext = 4 * 1024;

// Converts `bytes` bytes at `buffer` (which holds bytes * cvt.len_mult) in
// place; the bytes it then holds.
int Convert(SDL_AudioCVT& cvt, Uint8* buffer, int bytes) {
  if (!cvt.needed) return bytes;
  cvt.buf = buffer;
  cvt.len = bytes;
  return SDL_ConvertAudio(&cvt) == 0 ? cvt.len_cvt : -1;
}

// Brings `in` (interleaved signed 16-bit frames at `from` Hz) to `to` Hz, a
// piece at a time: converting it whole would take several times its size
// at once. Each piece is converted with enough of its neighbours on either
// side that its middle comes out as in the conversion of the whole, and
// starts at a frame that falls on an output frame exactly. False when the
// result would pass maxSamples.
bool Resample(const std::vector<int16_t>& in, int channels, int from, int to, size_t maxSamples,
              std::vector<int16_t>* out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), from, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), to) < 0) {
    return false;
  }
  const size_t width = static_cast<size_t>(channels);
  const size_t inStep = static_cast<size_t>(from / std::gcd(from, to));
  const size_t outStep = static_cast<size_t>(to / std::gcd(from, to));
  const size_t inFrames = in.size() / width;
  const size_t outFrames = static_cast<size_t>(static_cast<uint64_t>(inFrames) * outStep / inStep);
  if (outFrames > maxSamples / width) return false;
  // Far wider than the resampler's filter at any ratio of the rates taken.
  const size_t context = (kResampleContext + inStep - 1) / inStep * inStep;
  const size_t piece = (kResamplePiece + inStep - 1) / inStep * inStep;
  out->assign(outFrames * width, 0);
  std::vector<int16_t> buffer;
  for (size_t start = 0; start < inFrames; start += piece) {
    const size_t low = start > context ? start - context : 0;
    const size_t high = std::min(inFrames, start + piece + context);
    const size_t bytes = (high - low) * width * sizeof(int16_t);
    buffer.resize(bytes * static_cast<size_t>(cvt.len_mult) / sizeof(int16_t) + 1);
    std::copy(in.begin() + static_cast<ptrdiff_t>(low * width),
              in.begin() + static_cast<ptrdiff_t>(high * width), buffer.begin());
    const int converted = Convert(cvt, reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(bytes));
    if (converted < 0) return false;
    const size_t got = static_cast<size_t>(converted) / sizeof(int16_t) / width;
    const size_t first = start * outStep / inStep;  // exact: start is a multiple of inStep
    const size_t skip = (start - low) * outStep / inStep;
    const size_t last = std::min(outFrames, (start + piece) * outStep / inStep);
    const size_t count = std::min(last - first, got > skip ? got - skip : 0);
    std::copy(buffer.begin() + static_cast<ptrdiff_t>(skip * width),
              buffer.begin() + static_cast<ptrdiff_t>((skip + count) * width),
              out->begin() + static_cast<ptrdiff_t>(first * width));
  }
  return true;
}

bool Decode(SoundSource& source, int maxSeconds, int rate, int channels, DecodedSound* out) {
  // Each block is brought to signed 16-bit and the device's channels at the
  // file's rate, and then the whole to the device's rate: SDL's stream
  // converter, which could do both at once, drops and shifts samples at the
  // ends of what it is given.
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
  samples.reserve(std::min<size_t>(static_cast<size_t>(source.lengthFrames) * width, maxSamples));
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
    std::vector<int16_t> resampled;
    if (!Resample(samples, channels, source.rate, rate, maxBytes / sizeof(int16_t), &resampled)) {
      return false;
    }
    samples = std::move(resampled);
  }
  out->frames = samples.size() / width;
  return out->frames > 0;
}

}  // namespace

int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::unique_ptr<SoundSource> source = OpenWithin(file, name, maxSeconds);
  if (!source) return -1;
  return static_cast<int>(source->lengthFrames * 1000 / static_cast<uint64_t>(source->rate));
}

bool DecodeSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds, int rate,
                       int channels, DecodedSound* out) {
  *out = DecodedSound{};
  const std::unique_ptr<SoundSource> source = OpenWithin(file, name, maxSeconds);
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
