#include "kit/sdl/sound/sound_decode.h"

#include <algorithm>
#include <memory>

#include "kit/sdl/sound/sound_source.h"
#include "kit/sdl/sound/source_frames.h"
#include "kit/sdl/sound/stream_decoder.h"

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

// The frames a source that told no length gives, read through as decoding
// would; 0 when they pass the limit.
uint64_t CountFrames(SoundSource& source, int maxSeconds) {
  SourceFrames frames(source, maxSeconds, source.channels);
  for (;;) {
    const int16_t* block = nullptr;
    size_t count = 0;
    switch (frames.Next(&block, &count)) {
      case SourceFrames::Step::kFrames:
        break;
      case SourceFrames::Step::kEnd:
        return frames.given();
      case SourceFrames::Step::kFailed:
        return 0;
    }
  }
}

bool Decode(SoundSource& source, int maxSeconds, int rate, int channels, DecodedSound* out) {
  StreamDecoder decoder(source, maxSeconds, rate, channels);
  if (!decoder.usable() || !decoder.Start(0)) return false;
  std::vector<int16_t>& samples = out->samples;
  const size_t width = static_cast<size_t>(channels);
  // Room for the length the file gives, within the limit.
  const uint64_t expected = std::min(source.lengthFrames, LimitFrames(source, maxSeconds));
  constexpr size_t kPiece = 16 * 1024;  // frames decoded at a time
  samples.reserve((static_cast<size_t>(expected * static_cast<uint64_t>(rate) /
                                       static_cast<uint64_t>(source.rate)) + kPiece) * width);
  size_t frames = 0;
  for (;;) {
    samples.resize((frames + kPiece) * width);
    const long got = decoder.Decode(samples.data() + frames * width, kPiece);
    if (got < 0) return false;
    frames += static_cast<size_t>(got);
    if (got == 0) break;
  }
  samples.resize(frames * width);
  out->frames = frames;
  out->lengthMs = LengthMs(source, decoder.sourceFrames());
  return out->lengthMs > 0 && out->frames > 0;
}

}  // namespace

std::unique_ptr<SoundSource> OpenSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::optional<SoundType> type = SoundTypeOfName(name);
  std::unique_ptr<SoundSource> source = type ? OpenSoundSource(file, *type, maxSeconds) : nullptr;
  return source && LengthWithin(*source, maxSeconds) ? std::move(source) : nullptr;
}

uint64_t SettledFrames(SoundSource& source, int maxSeconds) {
  if (!LengthWithin(source, maxSeconds)) return 0;
  return source.lengthFrames > 0 ? source.lengthFrames : CountFrames(source, maxSeconds);
}

int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds) {
  const std::unique_ptr<SoundSource> source = OpenSoundWithin(file, name, maxSeconds);
  return source ? CheckSourceLength(*source, maxSeconds) : -1;
}

int CheckSourceLength(SoundSource& source, int maxSeconds) {
  if (!LengthWithin(source, maxSeconds)) return -1;
  const uint64_t frames = SettledFrames(source, maxSeconds);
  return frames > 0 ? LengthMs(source, frames) : -1;
}

bool DecodeSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds, int rate,
                       int channels, DecodedSound* out) {
  *out = DecodedSound{};
  const std::unique_ptr<SoundSource> source = OpenSoundWithin(file, name, maxSeconds);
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
