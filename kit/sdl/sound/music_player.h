// The music pieces being played: the audio thread mixes them from the
// mixer's music hook, and a feeder thread of their own decodes ahead of it,
// woken when a piece's ring runs half empty or a piece starts. The feeder
// asks for a raised priority, as SDL gives its audio thread. A piece
// removed is touched by neither thread after Remove returns, so that its file
// can be closed at once; Remove waits for the feeder's round over the pieces
// to end, which is one bounded step of each.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/sdl/sound/music_stream.h"

namespace kit {

class MusicPlayer {
 public:
  MusicPlayer() = default;
  ~MusicPlayer() { StopFeeding(); }
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  void SetChannels(int channels) { channels_ = channels; }
  // The feeder thread: started with the audio device, ended before it closes.
  // False when the thread cannot be started.
  bool StartFeeding();
  void StopFeeding();

  void Add(std::shared_ptr<MusicStream> stream);
  void Remove(const MusicStream* stream);
  void Clear();
  // Lets the feeder look at the pieces now (after a piece starts).
  void Wake();
  // Whether the feeder runs at a raised priority (known once it runs).
  bool FeederRaised() const { return raised_; }

  // The audio thread's entry: adds every playing piece to the stream.
  void Mix(int16_t* out, size_t frames);

 private:
  void FeedLoop();
  // Waits until no round of the feeder that began before now is under way.
  void WaitForRound();

  int channels_ = 2;
  std::mutex listLock_;  // streams_, for all three threads
  std::vector<std::shared_ptr<MusicStream>> streams_;
  // The feeder's rounds: begun, and whether one is under way. A round
  // takes its pieces from streams_ after it has begun.
  std::mutex roundLock_;
  std::condition_variable roundEnded_;
  uint64_t rounds_ = 0;
  bool inRound_ = false;
  std::vector<std::shared_ptr<MusicStream>> feeding_;  // the feeder's own
  SDL_sem* wake_ = nullptr;
  std::atomic<bool> quit_{false};
  std::atomic<bool> raised_{false};
  std::thread feeder_;
};

}  // namespace kit
