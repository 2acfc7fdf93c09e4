#include "kit/sdl/sound/rate_change.h"

#include <algorithm>
#include <numeric>

#include "kit/sdl/sound/audio_convert.h"

namespace kit {

namespace {

// A piece is about this many frames on the side of the higher rate, with
// about this many frames of its neighbours on either side: never fewer than
// kMinContext frames of the input, well over twice the reach of SDL's
// resampler, which looks at six input frames on either side at any ratio
// of the rates. A piece is at least four times its context, so that
// converting the context again costs at most half as much again...
constexpr uint64_t kPiece = 64 * 1024;
constexpr uint64_t kContext = 4 * 1024;
constexpr uint64_t kMinContext = 16;
// ...unless SDL's buffer for it would pass this many bytes: SDL converts in
// a buffer of the input's bytes times len_mult, which grows with the rates'
// ratio (1,764 from 100 Hz to 44.1 kHz). The pieces are then as many
// frames as fit, down to one step of the rates' ratio.
constexpr uint64_t kBufferBytes = 8 << 20;

uint64_t RoundUp(uint64_t value, uint64_t step) { return (value + step - 1) / step * step; }

}  // namespace

RateChange::RateChange(int channels, int from, int to, std::vector<int16_t>* out)
    : width_(static_cast<size_t>(channels)), out_(out) {
  if (channels < 1 || from < 1 || to < 1) return;
  sameRate_ = from == to;
  if (sameRate_) {
    usable_ = true;
    return;
  }
  if (SDL_BuildAudioCVT(&cvt_, AUDIO_S16SYS, static_cast<Uint8>(channels), from, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), to) < 0) {
    return;
  }
  const uint64_t common = static_cast<uint64_t>(std::gcd(from, to));
  inStep_ = static_cast<uint64_t>(from) / common;
  outStep_ = static_cast<uint64_t>(to) / common;
  const uint64_t higher = static_cast<uint64_t>(std::max(from, to));
  context_ = RoundUp(std::max(kContext * static_cast<uint64_t>(from) / higher, kMinContext), inStep_);
  piece_ = RoundUp(std::max(kPiece * static_cast<uint64_t>(from) / higher, 4 * context_), inStep_);
  const uint64_t frameBytes = width_ * sizeof(int16_t) * static_cast<uint64_t>(std::max(cvt_.len_mult, 1));
  const uint64_t fit = kBufferBytes / frameBytes;  // input frames within the budget
  if (piece_ + 2 * context_ > fit) {
    piece_ = std::max(fit > 2 * context_ ? (fit - 2 * context_) / inStep_ * inStep_ : 0, inStep_);
  }
  usable_ = true;
}

bool RateChange::Push(const int16_t* samples, size_t frames) {
  if (!usable_) return false;
  if (sameRate_) {
    out_->insert(out_->end(), samples, samples + frames * width_);
    return true;
  }
  pending_.insert(pending_.end(), samples, samples + frames * width_);
  taken_ += frames;
  while (taken_ >= next_ + piece_ + context_) {
    if (!ConvertPiece(next_ + piece_ + context_, (next_ + piece_) * outStep_ / inStep_)) return false;
  }
  return true;
}

bool RateChange::Finish() {
  if (!usable_) return false;
  const uint64_t outFrames = taken_ * outStep_ / inStep_;
  while (next_ < taken_) {
    if (!ConvertPiece(std::min(taken_, next_ + piece_ + context_),
                      std::min(outFrames, (next_ + piece_) * outStep_ / inStep_))) {
      return false;
    }
  }
  return true;
}

void RateChange::Reset() {
  pending_.clear();
  pendingStart_ = 0;
  taken_ = 0;
  next_ = 0;
}

bool RateChange::ConvertPiece(uint64_t high, uint64_t last) {
  const uint64_t low = next_ > context_ ? next_ - context_ : 0;
  const size_t bytes = static_cast<size_t>(high - low) * width_ * sizeof(int16_t);
  if (bytes > static_cast<size_t>(INT32_MAX / std::max(cvt_.len_mult, 1))) return false;
  buffer_.resize(bytes * static_cast<size_t>(cvt_.len_mult) / sizeof(int16_t) + 1);
  const auto from = pending_.begin() + static_cast<ptrdiff_t>((low - pendingStart_) * width_);
  std::copy(from, from + static_cast<ptrdiff_t>((high - low) * width_), buffer_.begin());
  const int converted = ConvertInPlace(cvt_, reinterpret_cast<Uint8*>(buffer_.data()), static_cast<int>(bytes));
  if (converted < 0) return false;
  const uint64_t got = static_cast<uint64_t>(converted) / sizeof(int16_t) / width_;
  const uint64_t first = next_ * outStep_ / inStep_;  // exact: next_ is a multiple of inStep_
  const uint64_t skip = (next_ - low) * outStep_ / inStep_;
  const uint64_t count = std::min(last - first, got > skip ? got - skip : 0);
  out_->insert(out_->end(), buffer_.begin() + static_cast<ptrdiff_t>(skip * width_),
               buffer_.begin() + static_cast<ptrdiff_t>((skip + count) * width_));
  out_->resize(out_->size() + static_cast<size_t>(last - first - count) * width_, 0);
  next_ += piece_;
  // The input the next piece no longer needs.
  const uint64_t keep = next_ > context_ ? next_ - context_ : 0;
  if (keep > pendingStart_) {
    const size_t drop = std::min(pending_.size(), static_cast<size_t>(keep - pendingStart_) * width_);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(drop));
    pendingStart_ = keep;
  }
  return true;
}

}  // namespace kit
