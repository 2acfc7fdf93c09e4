// The frames of a sound source, a block at a time, brought to signed 16-bit
// and the mixer's channel count at the file's own rate, and exactly as many
// as the length the source settled when it was opened: frames a decoder
// gives past it are left out, and where a damaged file ends or breaks off
// before, silence makes up the rest, so that a sound is as long however it
// is read. A source that told no length is read to its end or a break, and
// refused once its frames pass the limit.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class SoundSource;

class SourceFrames {
 public:
  // Frames of `source` within maxSeconds at its own rate, in `channels`.
  SourceFrames(SoundSource& source, int maxSeconds, int channels);
  SourceFrames(const SourceFrames&) = delete;
  SourceFrames& operator=(const SourceFrames&) = delete;

  // False when SDL cannot convert the source's samples.
  bool usable() const { return usable_; }

  enum class Step { kFrames, kEnd, kFailed };
  // The next block: kFrames with *count frames at *block (valid until the
  // next call), kEnd after the last, kFailed when the frames pass the limit
  // or converting fails.
  Step Next(const int16_t** block, size_t* count);

  // Goes on from frame `frame` of the source; false when it cannot seek.
  bool Seek(uint64_t frame);

  // The frames given so far, counted from the start of the sound.
  uint64_t given() const { return given_; }
  // Whether the source ended or broke off short of its length, so that
  // silence made up the rest.
  bool shortOfLength() const { return short_; }

 private:
  SoundSource& source_;
  SDL_AudioCVT convert_{};
  bool usable_ = false;
  uint64_t told_ = 0;
  uint64_t limit_ = 0;
  size_t frameBytes_ = 0;
  std::vector<Uint8> block_;
  bool ended_ = false;
  bool short_ = false;
  uint64_t given_ = 0;
};

}  // namespace kit
