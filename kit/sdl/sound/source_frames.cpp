/*
 * Reads a source a block at a time through SDL's converter into signed 16-bit in the mixer's
 * channel count, at the source's own rate, and cuts or pads the frames to the told length. given_
 * counts the frames handed out, padding included. ended_ keeps later calls padding once Read
 * stops, and Seek clears it.
 */
#include "kit/sdl/sound/source_frames.h"

#include <algorithm>

#include "kit/sdl/sound/audio_convert.h"
#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

// The samples read at a time (whole frames of any source format: at most
// eight channels of four bytes).
constexpr int kBlockBytes = 32 * 1024;

}  // namespace

SourceFrames::SourceFrames(SoundSource& source, int maxSeconds, int channels)
    : source_(source),
      told_(source.lengthFrames),
      limit_(static_cast<uint64_t>(std::max(maxSeconds, 0)) * static_cast<uint64_t>(std::max(source.rate, 0))),
      frameBytes_(static_cast<size_t>(std::max(channels, 1)) * sizeof(int16_t)) {
  if (channels < 1 ||
      SDL_BuildAudioCVT(&convert_, source.format, static_cast<Uint8>(source.channels), source.rate,
                        AUDIO_S16SYS, static_cast<Uint8>(channels), source.rate) < 0) {
    return;
  }
  // Conversion happens in place and can grow the data, so the block holds len_mult times what one
  // Read fills.
  block_.resize(static_cast<size_t>(kBlockBytes) * static_cast<size_t>(std::max(convert_.len_mult, 1)));
  usable_ = true;
}

SourceFrames::Step SourceFrames::Next(const int16_t** block, size_t* count) {
  *count = 0;
  if (!usable_) return Step::kFailed;
  if (told_ > 0 && given_ >= told_) return Step::kEnd;
  uint64_t frames = 0;
  if (!ended_) {
    const int bytes = source_.Read(block_.data(), kBlockBytes);
    const int converted = bytes > 0 ? ConvertInPlace(convert_, block_.data(), bytes) : 0;
    if (converted < 0) return Step::kFailed;
    frames = static_cast<uint64_t>(converted) / frameBytes_;
    ended_ = frames == 0;  // the end, or a break
  }
  if (ended_) {
    // With no told length, told_ is 0, so this always ends.
    if (given_ >= told_) return Step::kEnd;
    short_ = true;
    // At most one block of silence per call: two channels make 4-byte frames, so 8192 frames.
    frames = std::min<uint64_t>(told_ - given_, static_cast<uint64_t>(kBlockBytes) / frameBytes_);
    std::fill_n(block_.begin(), static_cast<size_t>(frames) * frameBytes_, Uint8{0});
  } else if (told_ > 0) {
    frames = std::min(frames, told_ - given_);
  }
  given_ += frames;
  // Example: maxSeconds 10 at 44100 Hz gives a limit of 441000 frames, padding counted.
  if (given_ > limit_) return Step::kFailed;
  *block = reinterpret_cast<const int16_t*>(block_.data());
  *count = static_cast<size_t>(frames);
  return Step::kFrames;
}

bool SourceFrames::Seek(uint64_t frame) {
  if (!usable_ || (told_ > 0 && frame > told_)) return false;
  ended_ = false;
  given_ = frame;
  // At the end there is nothing left to read.
  if (told_ > 0 && frame == told_) return true;
  return source_.Seek(frame);
}

}  // namespace kit
