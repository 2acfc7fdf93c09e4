// Fuzz target of the sound check: the input is a sound file. It is read as
// each of the three kinds a name can say, its length checked as without an
// audio device and the sound decoded under a short limit. A sound must decode
// exactly when it passes the check, with the same length in milliseconds, and
// a decoded sound must be within the limit; a fault aborts.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kit/sdl/sound/sound_decode.h"

namespace {

// Short, so that every input decodes quickly.
constexpr int kMaxSeconds = 5;
constexpr int kRate = 44100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT32_MAX) return 0;
  for (const char* name : {"sound.wav", "sound.ogg", "sound.mp3"}) {
    SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!file) return 0;
    const int checkedMs = kit::CheckSoundLength(file, name, kMaxSeconds);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    kit::DecodedSound sound;
    const bool decoded = kit::DecodeSoundWithin(file, name, kMaxSeconds, kRate, 2, &sound);
    SDL_RWclose(file);
    if (decoded != (checkedMs >= 0) ||
        (decoded && (sound.lengthMs != checkedMs || sound.frames == 0 ||
                     sound.frames > static_cast<size_t>(kMaxSeconds) * kRate ||
                     sound.samples.size() != sound.frames * 2))) {
      std::fprintf(stderr, "%s: checked %d ms, decoded %d: %d ms, %zu frames in %zu samples\n", name,
                   checkedMs, decoded ? 1 : 0, sound.lengthMs, sound.frames, sound.samples.size());
      std::abort();
    }
    if (!decoded && !sound.samples.empty()) std::abort();
  }
  return 0;
}
