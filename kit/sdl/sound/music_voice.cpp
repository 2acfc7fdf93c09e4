/*
 * Mixes in-memory music voices into the audio stream: MixMusicVoice moves one voice's state past
 * its end and loop, and MusicMixer keeps the voice list under one mutex that Add, Remove, Clear
 * and Mix all take, so the list never changes during a mix.
 */
#include "kit/sdl/sound/music_voice.h"

#include <algorithm>

namespace kit {

void MixMusicVoice(const int16_t* pcm, size_t frames, int channels, MusicVoiceState& state,
                   int16_t* out, size_t outFrames) {
  const size_t width = static_cast<size_t>(channels);
  const int volume = std::clamp(state.volume, 0, 255);
  while (outFrames > 0 && state.playing) {
    if (state.position >= frames) {
      // An empty piece stops even when looping; otherwise n would stay 0 and this loop would never
      // end.
      if (!state.looping || frames == 0) {
        state.playing = false;
        break;
      }
      state.position = state.loopFrame < frames ? state.loopFrame : 0;
    }
    const size_t n = std::min(outFrames, frames - state.position);
    const int16_t* src = pcm + state.position * width;
    for (size_t i = 0; i < n * width; ++i) {
      // Each sample is scaled before it is added: 1000 at volume 128 adds 1000*128/255 = 501, and
      // the sum is clamped, not wrapped.
      const int32_t mixed = out[i] + src[i] * volume / 255;
      out[i] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
    }
    out += n * width;
    outFrames -= n;
    state.position += n;
  }
}

void MusicMixer::Add(std::shared_ptr<MusicVoice> voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.push_back(std::move(voice));
}

void MusicMixer::Remove(const MusicVoice* voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(voices_, [voice](const auto& v) { return v.get() == voice; });
}

void MusicMixer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.clear();
}

void MusicMixer::Mix(int16_t* out, size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& v : voices_) {
    if (v->state.playing) MixMusicVoice(v->pcm, v->frames, channels_, v->state, out, frames);
  }
}

}  // namespace kit
