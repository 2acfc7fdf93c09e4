// A piece of music decoded while it plays. Three threads meet here: the
// game's, which starts, stops and loops it and sets its volume; the feeder,
// which decodes ahead of the mixer into a ring of a few tenths of a second;
// and the audio thread, which mixes from the ring. The ring holds what will
// be heard in that order: at the piece's end the feeder goes on at the loop
// frame itself, so the loop has no gap and repeats or loses no frame. The
// first frames are decoded once when the piece is opened and kept, so that a
// start from the beginning is heard in the very next block the mixer asks
// for, while the feeder seeks on behind them. Each lock is held only to copy
// a few thousand frames, never while decoding.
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
  // Frames in the ring, and frames kept from the start (at most the ring's).
  static constexpr size_t kRingFrames = 16 * 1024;
  static constexpr size_t kHeadFrames = 8 * 1024;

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

  // The feeder's step: decodes until the ring is full, the piece has ended
  // or it has been started again. Whether it still wants to be fed.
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

  SDL_RWops* file_;
  std::unique_ptr<SoundSource> source_;
  StreamDecoder decoder_;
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
