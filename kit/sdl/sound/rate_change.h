// Bringing interleaved signed 16-bit frames from one rate to another as they
// are decoded, a piece at a time: converting a whole sound at once would take
// several times its size, and the frames at the file's own rate, which may be
// several times as many as at the mixer's, are never all held. Each piece is
// converted with enough of its neighbours on either side that its middle
// comes out as in the conversion of the whole, and starts at a frame that
// falls on an output frame exactly.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class RateChange {
 public:
  // Frames of `channels` channels at `from` Hz, appended to `out` at `to` Hz.
  RateChange(int channels, int from, int to, std::vector<int16_t>* out);
  RateChange(const RateChange&) = delete;
  RateChange& operator=(const RateChange&) = delete;

  // False when SDL cannot convert between the two rates.
  bool usable() const { return usable_; }
  // Takes the next `frames` frames; false when a conversion fails.
  bool Push(const int16_t* samples, size_t frames);
  // After the last frames: converts the rest.
  bool Finish();
  // Forgets the frames taken, to start again on other frames as on new ones.
  void Reset();

  // The rates' ratio in lowest terms: `inStep` input frames give `outStep`
  // output frames, so that a start at a multiple of inStep falls on an
  // output frame exactly.
  uint64_t inStep() const { return inStep_; }
  uint64_t outStep() const { return outStep_; }
  // The input frames around a piece that its conversion takes in: a start
  // this many frames before a frame gives the frames from there as the
  // conversion of the whole does (a multiple of inStep).
  uint64_t context() const { return context_; }

 private:
  // Converts the piece at next_, whose input ends at `high` and output at `last`.
  bool ConvertPiece(uint64_t high, uint64_t last);

  SDL_AudioCVT cvt_{};
  bool usable_ = false;
  bool sameRate_ = false;
  size_t width_;
  uint64_t inStep_ = 1, outStep_ = 1;  // the rates' ratio in lowest terms
  uint64_t piece_ = 0, context_ = 0;   // in input frames, multiples of inStep_
  std::vector<int16_t>* out_;
  std::vector<int16_t> pending_;  // the input from frame pendingStart_ on
  uint64_t pendingStart_ = 0;
  uint64_t taken_ = 0;  // input frames pushed
  uint64_t next_ = 0;   // the first input frame of the next piece
  std::vector<int16_t> buffer_;
};

}  // namespace kit
