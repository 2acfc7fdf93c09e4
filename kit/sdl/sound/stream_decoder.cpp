#include "kit/sdl/sound/stream_decoder.h"

#include <algorithm>

#include "kit/sdl/sound/sound_source.h"

namespace kit {

StreamDecoder::StreamDecoder(SoundSource& source, int maxSeconds, int rate, int channels)
    : in_(source, maxSeconds, channels),
      toRate_(channels, source.rate, rate, &converted_),
      width_(static_cast<size_t>(std::max(channels, 1))),
      told_(source.lengthFrames) {}

uint64_t StreamDecoder::frames() const { return told_ * toRate_.outStep() / toRate_.inStep(); }

bool StreamDecoder::Start(uint64_t frame) {
  converted_.clear();
  convertedAt_ = 0;
  toRate_.Reset();
  finished_ = false;
  skip_ = 0;
  if (told_ > 0 && frame >= frames()) {
    finished_ = true;
    return true;
  }
  const uint64_t first = SourceFrameOf(frame);
  skip_ = frame - first * toRate_.outStep() / toRate_.inStep();
  // A source just opened is at its start already (and need not seek).
  if (first == 0 && !read_) return true;
  read_ = true;
  return in_.Seek(first);
}

uint64_t StreamDecoder::SourceFrameOf(uint64_t frame) const {
  if (told_ > 0 && frame >= frames()) return 0;
  // The output frame falls in the ratio's step from input frame `step`; the
  // conversion starts a context earlier, on a multiple of the step too.
  const uint64_t step = frame / toRate_.outStep() * toRate_.inStep();
  return step > toRate_.context() ? step - toRate_.context() : 0;
}

bool StreamDecoder::Approach(uint64_t sourceFrame) {
  // Start must seek again afterwards, even to the first frame.
  read_ = true;
  return in_.Seek(sourceFrame);
}

long StreamDecoder::Decode(int16_t* out, size_t maxFrames) {
  size_t done = 0;
  while (done < maxFrames) {
    const size_t ready = (converted_.size() - convertedAt_) / width_;
    if (ready > 0) {
      const size_t skipped = static_cast<size_t>(std::min<uint64_t>(skip_, ready));
      skip_ -= skipped;
      convertedAt_ += skipped * width_;
      const size_t count = std::min(ready - skipped, maxFrames - done);
      std::copy_n(converted_.begin() + static_cast<ptrdiff_t>(convertedAt_), count * width_, out + done * width_);
      convertedAt_ += count * width_;
      done += count;
      continue;
    }
    converted_.clear();
    convertedAt_ = 0;
    if (finished_) break;
    read_ = true;
    const int16_t* block = nullptr;
    size_t count = 0;
    switch (in_.Next(&block, &count)) {
      case SourceFrames::Step::kFrames:
        if (!toRate_.Push(block, count)) return -1;
        break;
      case SourceFrames::Step::kEnd:
        if (!toRate_.Finish()) return -1;
        finished_ = true;
        break;
      case SourceFrames::Step::kFailed:
        return -1;
    }
  }
  return static_cast<long>(done);
}

}  // namespace kit
