/*
 * Plays one decoded piece: the feeder thread calls Feed to decode into a ring of frames, and the
 * audio thread calls Mix to add them, scaled by volume, to its output, both sharing the ring under
 * lock_. Open decodes the first frames into head_ so that Play can fill the ring at once. Each
 * Play from the start bumps start_, which Feed compares with decoding_ to restart its decoder.
 * When a source seeks only by reading, a second decoder is moved towards the loop frame in bounded
 * steps by Approach and swapped in by WrapTo at the end; short passes are captured into loopCache_
 * and replayed from memory.
 */
#include "kit/sdl/sound/music_stream.h"

#include <algorithm>

#include "kit/sdl/sound/sound_source.h"

namespace kit {

// width_ is samples per frame, at least one, so frame counts derived by dividing by it never
// divide by zero.
MusicStream::MusicStream(SDL_RWops* file, std::unique_ptr<SoundSource> source, int maxSeconds, int rate,
                         int channels)
    : file_(file),
      maxSeconds_(maxSeconds),
      rate_(rate),
      channels_(channels),
      source_(std::move(source)),
      decoder_(std::make_unique<StreamDecoder>(*source_, maxSeconds, rate, channels)),
      width_(static_cast<size_t>(std::max(channels, 1))) {}

MusicStream::~MusicStream() {
  // The decoders read the sources, which read the file.
  decoder_.reset();
  spare_.reset();
  source_.reset();
  spareSource_.reset();
  // The stream owns the file and closes it only after everything reading it is gone.
  if (file_) SDL_RWclose(file_);
}

bool MusicStream::Open() {
  if (!decoder_->usable() || !decoder_->Start(0)) return false;
  frames_ = decoder_->frames();
  if (frames_ == 0) return false;
  if (source_->SeeksByReading()) {
    spareSource_ = source_->OpenAnother();
    if (!spareSource_) return false;
    spare_ = std::make_unique<StreamDecoder>(*spareSource_, maxSeconds_, rate_, channels_);
    // The spare must report the same length, so that positions stay valid after the two decoders
    // are swapped.
    if (!spare_->usable() || spare_->frames() != frames_) return false;
  }
  const size_t head = static_cast<size_t>(std::min<uint64_t>(frames_, kHeadFrames));
  head_.resize(head * width_);
  if (decoder_->Decode(head_.data(), head) != static_cast<long>(head)) return false;
  // The decoder now stands right after the head, so the first Play needs no seek.
  afterHead_ = true;
  scratch_.resize(kStepFrames * width_);
  ring_.resize(kRingFrames * width_);
  return true;
}

void MusicStream::Play(bool loop, bool fromStart) {
  std::lock_guard<std::mutex> guard(lock_);
  // Play on a playing piece without fromStart keeps its position and only changes looping.
  if (fromStart || !playing_) {
    // A Feed under way sees start_ change and drops what it decoded for the earlier start.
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
  // A loop frame past the end falls back to the start: 500000 on a 400000-frame piece gives 0.
  loopFrame_ = frame < frames_ ? frame : 0;
}

void MusicStream::SetVolume(int volume) {
  std::lock_guard<std::mutex> guard(lock_);
  volume_ = std::clamp(volume, 0, 255);
}

// True only on the first call after trouble appears.
bool MusicStream::TakeTrouble() {
  if (troubleTold_ || !trouble_.load()) return false;
  troubleTold_ = true;
  return true;
}

uint64_t MusicStream::missedFrames() {
  std::lock_guard<std::mutex> guard(lock_);
  return missed_;
}

// The caller holds lock_ and appends no more than the free room. With a ring of 8, ringStart_ 5,
// ringCount_ 2 and count 3, one frame goes to slot 7 and two to slots 0 and 1.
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

// Copies the shared state under lock_ and decodes outside it, so Mix is not held up by decoding.
// Returns whether the feeder should come back at once: room remains, or the spare is still
// approaching.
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
    fromCache_ = false;
    capturing_ = false;
    // A failed start ends the piece through the decoderDone_ path, with looping off.
    if (!there && !decoder_->Start(resume)) {
      trouble_ = true;
      decoderDone_ = true;
      loop = false;
    }
  }
  // Bounds one call to kStepFrames frames, which keeps a feeder round short.
  size_t budget = kStepFrames;
  bool wrapped = false;  // a loop that gave nothing yet, so that it cannot wrap for ever
  while (room > 0 && budget > 0) {
    if (decoderDone_) {
      const Wrap wrap = loop && !wrapped ? WrapTo(loopFrame) : Wrap::kFailed;
      // Returning true brings the feeder back without sleeping.
      if (wrap == Wrap::kNotYet) return true;  // the second reader is still on its way
      if (wrap == Wrap::kFailed) {
        if (loop && !wrapped) trouble_ = true;
        std::lock_guard<std::mutex> guard(lock_);
        // The piece ends only if no Play restarted it meanwhile.
        if (start_ == start) ended_ = true;
        return false;
      }
      decoderDone_ = false;
      wrapped = true;
    }
    const int16_t* frames = scratch_.data();
    long got = 0;
    if (fromCache_) {
      got = static_cast<long>(std::min({room, budget, loopCache_.size() / width_ - cacheAt_}));
      frames = loopCache_.data() + cacheAt_ * width_;
      cacheAt_ += static_cast<size_t>(got);
    } else {
      got = decoder_->Decode(scratch_.data(), std::min(room, budget));
      if (decoder_->shortOfLength()) trouble_ = true;
      if (capturing_) Capture(got);
    }
    // Zero is the end of a pass; a negative count is an error and also stops looping.
    if (got <= 0) {
      if (got < 0) {
        trouble_ = true;
        loop = false;
      }
      decoderDone_ = true;
      continue;
    }
    // Two wraps in a row that yield nothing fail instead of spinning.
    wrapped = false;
    budget -= static_cast<size_t>(got);
    std::lock_guard<std::mutex> guard(lock_);
    if (start_ != start) return true;  // started again meanwhile: this is no longer heard
    Append(frames, static_cast<size_t>(got));
    room = kRingFrames - ringCount_;
    // Play and SetLoopFrame may change these between steps.
    loop = looping_;
    loopFrame = loopFrame_;
  }
  // Time left over moves the spare one more step towards the loop frame.
  const bool approaching = loop && Approach(loopFrame);
  return room > 0 || approaching;
}

MusicStream::Wrap MusicStream::WrapTo(uint64_t loopFrame) {
  // Without a spare the decoder itself seeks to the loop frame.
  if (!spare_) return decoder_->Start(loopFrame) ? Wrap::kDone : Wrap::kFailed;
  fromCache_ = cacheFor_ == loopFrame;
  if (fromCache_) {
    cacheAt_ = 0;
    return Wrap::kDone;
  }
  // A spare aimed at another frame, or not yet there, gets one more step now.
  if (spareFor_ != loopFrame || spareState_ == Spare::kMoving) {
    Approach(loopFrame);
    if (spareState_ == Spare::kMoving) return Wrap::kNotYet;
  }
  if (spareState_ == Spare::kFailed) return Wrap::kFailed;
  // The second reader takes over; the first, read to the end, becomes the
  // second, for the next wrap.
  std::swap(source_, spareSource_);
  std::swap(decoder_, spare_);
  spareAt_ = kUnknown;
  spareState_ = Spare::kMoving;
  // A pass too short for the second reader to get round again is kept.
  capturing_ = frames_ - loopFrame <= kCachedLoopFrames;
  if (capturing_) {
    cacheFor_ = kUnknown;
    captureFor_ = loopFrame;
    loopCache_.clear();
    loopCache_.reserve(static_cast<size_t>(frames_ - loopFrame) * width_);
  }
  return Wrap::kDone;
}

void MusicStream::Capture(long got) {
  if (got > 0) {
    loopCache_.insert(loopCache_.end(), scratch_.begin(), scratch_.begin() + got * static_cast<long>(width_));
    return;
  }
  capturing_ = false;
  // The cache counts only when the pass ended cleanly with exactly the expected length; an error
  // leaves it unused.
  if (got == 0 && loopCache_.size() / width_ == frames_ - captureFor_) cacheFor_ = captureFor_;
}

bool MusicStream::Approach(uint64_t loopFrame) {
  // Not needed once the pass is kept, or while it is being kept.
  if (!spare_ || cacheFor_ == loopFrame || (capturing_ && captureFor_ == loopFrame)) return false;
  if (spareFor_ != loopFrame) {
    spareFor_ = loopFrame;
    spareState_ = Spare::kMoving;
  }
  if (spareState_ != Spare::kMoving) return false;
  // target is counted in the source's own frames.
  const uint64_t target = spare_->SourceFrameOf(loopFrame);
  // From where it stands, or from the start when it stands past the frame.
  const uint64_t from = spareAt_ <= target ? spareAt_ : 0;
  // With kApproachFrames 100,000 and a target of 250,000 reached from 0, steps land on 100,000 and
  // 200,000, then Start reads the rest.
  if (target - from > kApproachFrames) {
    if (!spare_->Approach(from + kApproachFrames)) {
      spareAt_ = kUnknown;
      spareState_ = Spare::kFailed;
      return false;
    }
    spareAt_ = from + kApproachFrames;
    return true;
  }
  // The last step: the start itself reads what is left.
  if (!spare_->Start(loopFrame)) {
    spareAt_ = kUnknown;
    spareState_ = Spare::kFailed;
    return false;
  }
  spareAt_ = target;
  spareState_ = Spare::kReady;
  return false;
}

// Frames the ring lacks are counted in missed_, unless the piece has ended, which stops it.
// Returns true when the ring is at most half full, which wakes the feeder.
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
      // A sample of 20000 at volume 128 adds 20000*128/255 = 10039 before clamping.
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
