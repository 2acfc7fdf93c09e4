#include "kit/sdl/sound/music_stream.h"

#include <algorithm>

#include "kit/sdl/sound/sound_source.h"

namespace kit {

namespace {

// Frames the feeder decodes at a time.
constexpr size_t kScratchFrames = 4096;

}  // namespace

MusicStream::MusicStream(SDL_RWops* file, std::unique_ptr<SoundSource> source, int maxSeconds, int rate,
                         int channels)
    : file_(file),
      source_(std::move(source)),
      decoder_(*source_, maxSeconds, rate, channels),
      width_(static_cast<size_t>(std::max(channels, 1))) {}

MusicStream::~MusicStream() {
  source_.reset();
  if (file_) SDL_RWclose(file_);
}

bool MusicStream::Open() {
  if (!decoder_.usable() || !decoder_.Start(0)) return false;
  frames_ = decoder_.frames();
  if (frames_ == 0) return false;
  const size_t head = static_cast<size_t>(std::min<uint64_t>(frames_, kHeadFrames));
  head_.resize(head * width_);
  if (decoder_.Decode(head_.data(), head) != static_cast<long>(head)) return false;
  afterHead_ = true;
  scratch_.resize(kScratchFrames * width_);
  ring_.resize(kRingFrames * width_);
  return true;
}

void MusicStream::Play(bool loop, bool fromStart) {
  std::lock_guard<std::mutex> guard(lock_);
  if (fromStart || !playing_) {
    ++start_;
    std::copy(head_.begin(), head_.end(), ring_.begin());
    ringStart_ = 0;
    ringCount_ = head_.size() / width_;
    resumeFrame_ = ringCount_;
    ended_ = false;
  }
  // A piece that had ended but not yet been heard to its end loops now.
  if (loop) ended_ = false;
  looping_ = loop;
  playing_ = true;
}

void MusicStream::Stop() {
  std::lock_guard<std::mutex> guard(lock_);
  playing_ = false;
}

bool MusicStream::Playing() {
  std::lock_guard<std::mutex> guard(lock_);
  return playing_;
}

void MusicStream::SetLoopFrame(uint64_t frame) {
  std::lock_guard<std::mutex> guard(lock_);
  loopFrame_ = frame < frames_ ? frame : 0;
}

void MusicStream::SetVolume(int volume) {
  std::lock_guard<std::mutex> guard(lock_);
  volume_ = std::clamp(volume, 0, 255);
}

bool MusicStream::TakeTrouble() {
  if (troubleTold_ || !trouble_.load()) return false;
  troubleTold_ = true;
  return true;
}

uint64_t MusicStream::missedFrames() {
  std::lock_guard<std::mutex> guard(lock_);
  return missed_;
}

void MusicStream::Append(const int16_t* from, size_t count) {
  size_t at = (ringStart_ + ringCount_) % kRingFrames;
  ringCount_ += count;
  while (count > 0) {
    const size_t span = std::min(count, kRingFrames - at);
    std::copy_n(from, span * width_, ring_.begin() + static_cast<ptrdiff_t>(at * width_));
    from += span * width_;
    count -= span;
    at = 0;
  }
}

bool MusicStream::Feed() {
  uint64_t start = 0, loopFrame = 0, resume = 0;
  bool loop = false;
  size_t room = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!playing_ || ended_) return false;
    start = start_;
    loop = looping_;
    loopFrame = loopFrame_;
    resume = resumeFrame_;
    room = kRingFrames - ringCount_;
  }
  if (start != decoding_) {
    decoding_ = start;
    decoderDone_ = false;
    // Behind the frames kept from the start, which the ring holds now.
    const bool there = afterHead_ && resume == head_.size() / width_;
    afterHead_ = false;
    if (!there && !decoder_.Start(resume)) {
      trouble_ = true;
      decoderDone_ = true;
      loop = false;
    }
  }
  bool wrapped = false;  // a loop that gave nothing yet, so that it cannot wrap for ever
  while (room > 0) {
    if (decoderDone_) {
      if (!loop || wrapped || !decoder_.Start(loopFrame)) {
        if (loop && !wrapped) trouble_ = true;
        std::lock_guard<std::mutex> guard(lock_);
        if (start_ == start) ended_ = true;
        return false;
      }
      decoderDone_ = false;
      wrapped = true;
    }
    const long got = decoder_.Decode(scratch_.data(), std::min(room, kScratchFrames));
    if (decoder_.shortOfLength()) trouble_ = true;
    if (got <= 0) {
      if (got < 0) {
        trouble_ = true;
        loop = false;
      }
      decoderDone_ = true;
      continue;
    }
    wrapped = false;
    std::lock_guard<std::mutex> guard(lock_);
    if (start_ != start) return true;  // started again meanwhile: this is no longer heard
    Append(scratch_.data(), static_cast<size_t>(got));
    room = kRingFrames - ringCount_;
    loop = looping_;
    loopFrame = loopFrame_;
  }
  return false;
}

bool MusicStream::Mix(int16_t* out, size_t count) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!playing_) return false;
  const size_t taken = std::min(count, ringCount_);
  const int volume = volume_;
  size_t left = taken;
  while (left > 0) {
    const size_t span = std::min(left, kRingFrames - ringStart_);
    const int16_t* from = ring_.data() + ringStart_ * width_;
    for (size_t i = 0; i < span * width_; ++i) {
      const int32_t mixed = out[i] + from[i] * volume / 255;
      out[i] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
    }
    out += span * width_;
    left -= span;
    ringStart_ = (ringStart_ + span) % kRingFrames;
  }
  ringCount_ -= taken;
  if (taken < count) {
    if (ended_) {
      playing_ = false;
    } else {
      missed_ += count - taken;
    }
  }
  return !ended_ && ringCount_ <= kRingFrames / 2;
}

}  // namespace kit
