#include "kit/sdl/sound/music_player.h"

#include <algorithm>

namespace kit {

namespace {

// How long the feeder sleeps when nobody wakes it: a piece's ring lasts
// several times as long.
constexpr Uint32 kIdleWakeMs = 100;

}  // namespace

bool MusicPlayer::StartFeeding() {
  if (feeder_.joinable()) return true;
  wake_ = SDL_CreateSemaphore(0);
  if (!wake_) return false;
  quit_ = false;
  feeder_ = std::thread([this] { FeedLoop(); });
  return true;
}

void MusicPlayer::StopFeeding() {
  if (feeder_.joinable()) {
    quit_ = true;
    SDL_SemPost(wake_);
    feeder_.join();
  }
  if (wake_) SDL_DestroySemaphore(wake_);
  wake_ = nullptr;
}

void MusicPlayer::Add(std::shared_ptr<MusicStream> stream) {
  std::lock_guard<std::mutex> guard(listLock_);
  streams_.push_back(std::move(stream));
}

void MusicPlayer::Remove(const MusicStream* stream) {
  {
    std::lock_guard<std::mutex> guard(listLock_);
    std::erase_if(streams_, [stream](const auto& s) { return s.get() == stream; });
  }
  WaitForRound();
}

void MusicPlayer::Clear() {
  {
    std::lock_guard<std::mutex> guard(listLock_);
    streams_.clear();
  }
  WaitForRound();
}

void MusicPlayer::WaitForRound() {
  // A round begun later takes the pieces without the one removed; rounds
  // begun meanwhile are not waited for, however busy the feeder is.
  std::unique_lock<std::mutex> lock(roundLock_);
  const uint64_t round = rounds_;
  roundEnded_.wait(lock, [&] { return !inRound_ || rounds_ != round; });
}

void MusicPlayer::Wake() {
  if (wake_) SDL_SemPost(wake_);
}

void MusicPlayer::Mix(int16_t* out, size_t frames) {
  bool hungry = false;
  {
    std::lock_guard<std::mutex> guard(listLock_);
    for (const auto& s : streams_) hungry |= s->Mix(out, frames);
  }
  // A semaphore's post never blocks the audio thread.
  if (hungry) Wake();
}

void MusicPlayer::FeedLoop() {
  // SDL's high priority: as root a nice value of -10; as another user the
  // same through RealtimeKit where the desktop runs it, else none (the
  // ring's margin is then all there is).
  raised_ = SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH) == 0;
  while (!quit_) {
    {
      std::lock_guard<std::mutex> lock(roundLock_);
      ++rounds_;
      inRound_ = true;
    }
    {
      std::lock_guard<std::mutex> guard(listLock_);
      feeding_.assign(streams_.begin(), streams_.end());
    }
    bool more = false;
    for (const auto& s : feeding_) more |= s->Feed();
    feeding_.clear();
    {
      std::lock_guard<std::mutex> lock(roundLock_);
      inRound_ = false;
    }
    roundEnded_.notify_all();
    if (!more) SDL_SemWaitTimeout(wake_, kIdleWakeMs);
  }
}

}  // namespace kit
