#include "kit/sdl/sound/sound_decode.h"

#include <algorithm>
#include <memory>

#include "kit/sdl/sound/audio_convert.h"
#include "kit/sdl/sound/rate_change.h"
#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

// The frames of maxSeconds at the source's own rate.
uint64_t LimitFrames(const SoundSource& source, int maxSeconds) {
  return static_cast<uint64_t>(std::max(maxSeconds, 0)) * static_cast<uint64_t>(source.rate);
}

// The length in milliseconds of `frames` frames at the source's own rate:
// with and without an audio device alike, whatever the mixer's rate. -1
// under a millisecond: like a sound that holds nothing, nothing to hear
// (and perhaps not a frame at the mixer's rate).
int LengthMs(const SoundSource& source, uint64_t frames) {
  const uint64_t ms = frames * 1000 / static_cast<uint64_t>(source.rate);
  return ms > 0 ? static_cast<int>(ms) : -1;
}

bool LengthWithin(const SoundSource& source, int maxSeconds) {
  return maxSeconds >= 0 && source.rate > 0 && source.lengthFrames <= LimitFrames(source, maxSeconds);
}

// Opens the source that `name` says, unless its length passes the limit.
std::unique_ptr<SoundSource> OpenWithin(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::optional<SoundType> type = SoundTypeOfName(name);
  std::unique_ptr<SoundSource> source = type ? OpenSoundSource(file, *type, maxSeconds) : nullptr;
  return source && LengthWithin(*source, maxSeconds) ? std::move(source) : nullptr;
}

// The samples read at a time (whole frames of any source format: at most
// eight channels of four bytes).
constexpr int kBlockBytes = 32 * 1024;

// Reads the source block by block, each brought to signed 16-bit and
// `channels` at the file's rate, and hands the frames to `take`. A source
// that told its length gives exactly that many frames: what it gives past
// them is left, and where it ends or breaks off before (a damaged file),
// silence makes up the rest. One that told none is read to its end or a
// break, and refused once its frames pass maxSeconds at the file's rate.
// False when refused, or when converting or `take` fails; the frames taken
// go to *frames.
template <typename Take>
bool ReadWithin(SoundSource& source, int maxSeconds, int channels, uint64_t* frames, Take take) {
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, source.format, static_cast<Uint8>(source.channels), source.rate,
                        AUDIO_S16SYS, static_cast<Uint8>(channels), source.rate) < 0) {
    return false;
  }
  const uint64_t told = source.lengthFrames;
  const uint64_t limit = LimitFrames(source, maxSeconds);
  const size_t frameBytes = static_cast<size_t>(channels) * sizeof(int16_t);
  std::vector<Uint8> block(static_cast<size_t>(kBlockBytes) * static_cast<size_t>(std::max(convert.len_mult, 1)));
  bool ended = false;
  *frames = 0;
  for (;;) {
    uint64_t count = 0;
    if (!ended) {
      const int bytes = source.Read(block.data(), kBlockBytes);
      const int converted = bytes > 0 ? ConvertInPlace(convert, block.data(), bytes) : 0;
      if (converted < 0) return false;
      count = static_cast<uint64_t>(converted) / frameBytes;
      ended = count == 0;  // the end, or a break
    }
    if (ended) {
      if (*frames >= told) return true;
      count = std::min<uint64_t>(told - *frames, static_cast<uint64_t>(kBlockBytes) / frameBytes);
      std::fill_n(block.begin(), static_cast<size_t>(count) * frameBytes, Uint8{0});
    } else if (told > 0) {
      count = std::min(count, told - *frames);
    }
    *frames += count;
    if (*frames > limit) return false;
    if (!take(reinterpret_cast<const int16_t*>(block.data()), static_cast<size_t>(count))) return false;
    if (told > 0 && *frames == told) return true;
  }
}

bool Decode(SoundSource& source, int maxSeconds, int rate, int channels, DecodedSound* out) {
  // Each block is brought to the device's channels at the file's rate, and
  // then to the device's rate: SDL's stream converter, which could do both
  // at once, drops and shifts samples at the ends of what it is given.
  std::vector<int16_t>& samples = out->samples;
  // Room for the length the file gives, within the limit.
  const uint64_t expected = std::min(source.lengthFrames, LimitFrames(source, maxSeconds));
  samples.reserve(static_cast<size_t>(expected * static_cast<uint64_t>(rate) /
                                      static_cast<uint64_t>(source.rate)) *
                  static_cast<size_t>(channels));
  RateChange toRate(channels, source.rate, rate, &samples);
  uint64_t frames = 0;
  if (!toRate.usable() ||
      !ReadWithin(source, maxSeconds, channels, &frames,
                  [&](const int16_t* block, size_t count) { return toRate.Push(block, count); }) ||
      !toRate.Finish()) {
    return false;
  }
  out->frames = samples.size() / static_cast<size_t>(channels);
  out->lengthMs = LengthMs(source, frames);
  return out->lengthMs > 0 && out->frames > 0;
}

}  // namespace

int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::unique_ptr<SoundSource> source = OpenWithin(file, name, maxSeconds);
  return source ? CheckSourceLength(*source, maxSeconds) : -1;
}

int CheckSourceLength(SoundSource& source, int maxSeconds) {
  if (!LengthWithin(source, maxSeconds)) return -1;
  uint64_t frames = source.lengthFrames;
  // A file that does not tell its length is read through, as decoding it would.
  if (frames == 0 &&
      !ReadWithin(source, maxSeconds, source.channels, &frames, [](const int16_t*, size_t) { return true; })) {
    return -1;
  }
  return LengthMs(source, frames);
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
  if (LengthWithin(source, maxSeconds) && rate > 0 && channels > 0 &&
      Decode(source, maxSeconds, rate, channels, out)) {
    out->samples.shrink_to_fit();
    return true;
  }
  *out = DecodedSound{};
  return false;
}

}  // namespace kit
