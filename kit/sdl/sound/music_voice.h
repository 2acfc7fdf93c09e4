// The music voice: a decoded piece (interleaved signed 16-bit PCM in the
// device's format) played from the audio thread with a sample-exact loop to an
// arbitrary frame, which SDL_mixer's own music cannot do. The mixing step is
// a pure function so that tests can run it without an audio device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {

struct MusicVoiceState {
  size_t position = 0;   // next frame to play
  size_t loopFrame = 0;  // where a looping piece continues after its end
  bool looping = false;
  bool playing = false;
  int volume = 255;  // 0..255, linear
};

// Adds up to outFrames frames of the piece to out (saturating), advancing the
// state: at the end a looping piece continues at loopFrame (at 0 when the loop
// frame lies at or past the end), any other piece stops. Frames after a stop
// are left as they were.
void MixMusicVoice(const int16_t* pcm, size_t frames, int channels, MusicVoiceState& state,
                   int16_t* out, size_t outFrames);

// One piece and its state. The PCM is owned by the caller and must outlive
// the voice's membership in the mixer.
struct MusicVoice {
  const int16_t* pcm = nullptr;
  size_t frames = 0;
  MusicVoiceState state;
};

// The voices the audio thread mixes, behind one mutex that is held only for
// short updates and for the mixing itself.
class MusicMixer {
 public:
  void SetChannels(int channels) { channels_ = channels; }
  void Add(std::shared_ptr<MusicVoice> voice);
  void Remove(const MusicVoice* voice);
  void Clear();
  // Runs f(state) under the lock.
  template <typename F>
  auto With(MusicVoice& voice, F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(voice.state);
  }
  // The audio thread's entry: adds every playing voice to the stream.
  void Mix(int16_t* out, size_t frames);

 private:
  std::mutex mutex_;
  int channels_ = 2;
  std::vector<std::shared_ptr<MusicVoice>> voices_;
};

}  // namespace kit
