// Fuzz target of the sound check: the input is a sound file. It is read as
// each of the three kinds a name can say, its length checked as without an
// audio device and the sound decoded under a short limit. A sound must decode
// exactly when it passes the check, with the same length in milliseconds, and
// a decoded sound must be within the limit; decoded again from its middle,
// as music that loops there is, it must give the frames from there to its
// end. A fault aborts.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <memory>
#include <vector>

#include "kit/sdl/sound/sound_decode.h"
#include "kit/sdl/sound/sound_source.h"
#include "kit/sdl/sound/stream_decoder.h"

namespace {

// Short, so that every input decodes quickly.
constexpr int kMaxSeconds = 5;
constexpr int kRate = 44100;

// The frames the sound gives decoded from output frame `from` on; -1 when
// it cannot be decoded from there, or told no length to start within (the
// game counts such a piece's frames before it streams it).
long FramesFrom(const uint8_t* data, size_t size, const char* name, size_t from) {
  SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!file) return -1;
  long total = -1;
  std::unique_ptr<kit::SoundSource> source = kit::OpenSoundWithin(file, name, kMaxSeconds);
  if (source && source->lengthFrames > 0) {
    kit::StreamDecoder decoder(*source, kMaxSeconds, kRate, 2);
    if (decoder.usable() && decoder.Start(from)) {
      std::vector<int16_t> block(4096 * 2);
      total = 0;
      for (long got; (got = decoder.Decode(block.data(), 4096)) != 0; total += got) {
        if (got < 0) {
          total = -1;
          break;
        }
      }
    }
  }
  SDL_RWclose(file);
  return total;
}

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
    if (decoded) {
      const long rest = FramesFrom(data, size, name, sound.frames / 2);
      if (rest >= 0 && rest != static_cast<long>(sound.frames - sound.frames / 2)) {
        std::fprintf(stderr, "%s: %zu frames, %ld from frame %zu\n", name, sound.frames, rest, sound.frames / 2);
        std::abort();
      }
    }
  }
  return 0;
}
