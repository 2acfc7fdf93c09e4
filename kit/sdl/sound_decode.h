// Loading a sound file whole, within a length limit counted at the file's own
// rate: the file is opened by the decoder its name says, a file whose length
// (as it gives it without decoding, never a placeholder) passes the limit is
// refused before anything is decoded, and the decoding stops and refuses the
// file as soon as the samples pass the limit, whatever the file said. The
// decoded samples are at the mixer's rate and channel count.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

// Interleaved signed 16-bit samples in the host's byte order.
struct DecodedSound {
  std::vector<int16_t> samples;
  size_t frames = 0;
  // The length in milliseconds of the frames at the file's own rate, as
  // CheckSoundLength gives it.
  int lengthMs = 0;
};

// The length in milliseconds of the sound at the file's current position,
// from the length the file gives without decoding, or where it gives none
// by reading it through as decoding would; -1 when it is not a sound of the
// type that `name` says, holds less than a millisecond or is longer than
// maxSeconds.
int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds);

class SoundSource;

// Decodes the sound at the file's current position into `rate` and
// `channels`. False, with `out` empty, when it is not a sound of the type that
// `name` says, gives or holds a length of more than maxSeconds, holds less
// than a millisecond or breaks off with an error. The file stays open.
bool DecodeSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds, int rate,
                       int channels, DecodedSound* out);
// The same for an opened source.
bool DecodeSourceWithin(SoundSource& source, int maxSeconds, int rate, int channels,
                        DecodedSound* out);

}  // namespace kit
