// A sound decoded a piece at a time into the mixer's rate and channel count,
// from its start or from any frame: what music plays while it is decoded,
// and what an effect is decoded whole with. From the start it gives what the
// whole sound brought to the mixer's rate is, frame for frame. From another
// frame it starts the change of rate a little before, on a frame that falls
// on an output frame exactly, so that the frames from there are those of the
// whole sound too, up to the rounding of the pieces' last bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/sdl/sound/rate_change.h"
#include "kit/sdl/sound/source_frames.h"

namespace kit {

class SoundSource;

class StreamDecoder {
 public:
  // `source` within maxSeconds at its own rate, into `rate` and `channels`.
  StreamDecoder(SoundSource& source, int maxSeconds, int rate, int channels);
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // False when SDL cannot convert the source to the mixer's format.
  bool usable() const { return in_.usable() && toRate_.usable(); }
  // The sound's frames at the mixer's rate, for a source that told its
  // length (0 for one that did not, until it has been read through).
  uint64_t frames() const;

  // Goes on from output frame `frame`; at or past the end there is nothing
  // more. False when the source cannot seek there.
  bool Start(uint64_t frame);
  // The source frame that Start(frame) seeks to (0 at or past the end).
  uint64_t SourceFrameOf(uint64_t frame) const;
  // Moves the source on to its frame `sourceFrame`, for a source that seeks
  // by reading: a step towards SourceFrameOf(frame), after which Start(frame)
  // reads only what is left. False when the source cannot seek there.
  bool Approach(uint64_t sourceFrame);
  // Up to maxFrames frames into `out`: the count, 0 after the last, -1 when
  // the sound passes its limit or cannot be converted.
  long Decode(int16_t* out, size_t maxFrames);

  // The source's frames read so far, at its own rate, from its start.
  uint64_t sourceFrames() const { return in_.given(); }
  // Whether the source ended or broke off short of the length it told.
  bool shortOfLength() const { return in_.shortOfLength(); }

 private:
  SourceFrames in_;
  std::vector<int16_t> converted_;  // what the change of rate gave, from convertedAt_ on
  RateChange toRate_;
  size_t width_;
  uint64_t told_;
  size_t convertedAt_ = 0;  // in samples
  uint64_t skip_ = 0;       // output frames to leave out after a start
  bool read_ = false;       // whether anything was read since the source opened
  bool finished_ = false;
};

}  // namespace kit
