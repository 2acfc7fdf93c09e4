// A piece of music decoded while it plays. Three threads meet here: the
// game's, which starts, stops and loops it and sets its volume; the feeder,
// which decodes ahead of the mixer into a ring of about a second and a half;
// and the audio thread, which mixes from the ring. The ring holds what will
// be heard in that order: at the piece's end the feeder goes on at the loop
// frame itself, so the loop has no gap and repeats or loses no frame. The
// first frames are decoded once when the piece is opened and kept, so that a
// start from the beginning is heard in the very next block the mixer asks
// for, while the feeder seeks on behind them. Each lock is held only to copy
// a few thousand frames, never while decoding.
//
// The feeder's work comes in bounded steps, so that a piece taken from it
// waits for one step at most. A source that seeks only by decoding on from
// its start (GSM 6.10) gets a second reader, which the feeder moves to the
// loop frame a step at a time while the pass before the wrap plays, and
// which takes over at the wrap: it gives what a seek there would.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/sdl/sound/stream_decoder.h"

namespace kit {

class SoundSource;

class MusicStream {
 public:
  // Frames in the ring (1.5 s at 44.1 kHz: the feeder's margin on a busy
  // machine), and frames kept from the start (at most the ring's).
  static constexpr size_t kRingFrames = 64 * 1024;
  static constexpr size_t kHeadFrames = 8 * 1024;
  // The most frames one step of the feeder decodes into the ring, and the
  // most source frames one step moves the second reader on.
  static constexpr size_t kStepFrames = 4 * 1024;
  static constexpr uint64_t kApproachFrames = 64 * 1024;
  // The longest pass from the loop frame to the end that a piece whose
  // source seeks by reading keeps decoded (8.9 s at 44.1 kHz): a shorter
  // pass may end before the second reader has read the piece up to the
  // loop frame again.
  static constexpr uint64_t kCachedLoopFrames = 384 * 1024;

  // Plays `source` (its length settled, within maxSeconds) at `rate` and
  // `channels`; `file` is what the source reads, closed with the stream
  // (it may be null).
  MusicStream(SDL_RWops* file, std::unique_ptr<SoundSource> source, int maxSeconds, int rate,
              int channels);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Decodes the first frames; false when the piece cannot be decoded.
  bool Open();
  // The piece's length in frames at the mixer's rate.
  uint64_t frames() const { return frames_; }

  // The game's thread. Play starts the piece from its start unless it is
  // playing and fromStart is false; a looping piece goes on at the loop
  // frame after its end, any other stops there.
  void Play(bool loop, bool fromStart);
  void Stop();
  bool Playing();
  // A loop frame at or past the end loops to the start.
  void SetLoopFrame(uint64_t frame);
  void SetVolume(int volume);  // 0..255, linear
  // True once, the first time decoding found the file short of its length
  // or unreadable (it then plays silence where the file fails).
  bool TakeTrouble();

  // The feeder's step: decodes up to kStepFrames into the ring, and moves
  // the second reader on by up to kApproachFrames. Whether it wants to be
  // fed again at once (the ring has room, or the second reader is on its
  // way).
  bool Feed();
  // The audio thread's step: adds the next `count` frames to `out`
  // (saturating). True when the ring has fallen to half or less, so that the
  // feeder should be woken.
  bool Mix(int16_t* out, size_t count);
  // The frames the mixer found missing while the piece played (the feeder
  // late): none, as long as the machine keeps up.
  uint64_t missedFrames();

 private:
  // The ring's copy in and out, under lock_.
  void Append(const int16_t* from, size_t count);
  // Goes on at the loop frame after the piece's end.
  enum class Wrap { kDone, kNotYet, kFailed };
  Wrap WrapTo(uint64_t loopFrame);
  // One step of the second reader towards the loop frame: whether more
  // steps are wanted.
  bool Approach(uint64_t loopFrame);
  // Keeps what the decoder gave (`got` as Decode returns it) while it
  // decodes a pass that is kept.
  void Capture(long got);

  SDL_RWops* file_;
  const int maxSeconds_, rate_, channels_;
  std::unique_ptr<SoundSource> source_;
  std::unique_ptr<StreamDecoder> decoder_;
  const size_t width_;
  uint64_t frames_ = 0;
  std::vector<int16_t> head_;

  // The feeder's own: which start of the piece the decoder serves, whether
  // it has given its last frame, and whether it still stands where decoding
  // the kept first frames left it (so that the first start need not seek).
  uint64_t decoding_ = 0;
  bool decoderDone_ = true;
  bool afterHead_ = false;
  std::vector<int16_t> scratch_;

  // The second reader, for a source that seeks by reading: the source frame
  // it stands at (kUnknown after it has played), the loop frame it is made
  // ready for, and how far it has got.
  static constexpr uint64_t kUnknown = UINT64_MAX;
  enum class Spare { kMoving, kReady, kFailed };
  std::unique_ptr<SoundSource> spareSource_;
  std::unique_ptr<StreamDecoder> spare_;
  uint64_t spareAt_ = 0;
  uint64_t spareFor_ = kUnknown;
  Spare spareState_ = Spare::kMoving;
  // A short pass kept: the frames from the loop frame cacheFor_ to the end
  // once whole, or those so far while the decoder is capturing_ the pass
  // from captureFor_; whether the ring is fed from it, and from where.
  std::vector<int16_t> loopCache_;
  uint64_t cacheFor_ = kUnknown;
  uint64_t captureFor_ = 0;
  bool capturing_ = false;
  bool fromCache_ = false;
  size_t cacheAt_ = 0;

  std::mutex lock_;
  std::vector<int16_t> ring_;
  size_t ringStart_ = 0;  // in frames
  size_t ringCount_ = 0;
  uint64_t start_ = 0;        // counts the starts from the beginning
  uint64_t resumeFrame_ = 0;  // where the decoder goes on after the kept first frames
  uint64_t loopFrame_ = 0;
  bool looping_ = false;
  bool playing_ = false;
  bool ended_ = false;  // the decoder gave the piece's last frame, and it does not loop
  int volume_ = 255;
  uint64_t missed_ = 0;
  std::atomic<bool> trouble_{false};
  bool troubleTold_ = false;
};

}  // namespace kit
