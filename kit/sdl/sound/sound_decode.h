// Loading a sound file whole, within a length limit counted at the file's own
// rate: the file is opened by the decoder its name says, and its length is
// settled then, from what the file holds and never from a placeholder (see
// SoundSource::lengthFrames); a file whose length passes the limit is refused
// before anything is decoded. Decoding gives exactly that many frames, so
// that a sound is as long with an audio device as without one: frames a
// decoder gives past it are left out, and where a damaged file ends or breaks
// off before, silence makes up the rest. A file that cannot tell its length
// is read through, and refused as soon as its samples pass the limit. The
// decoded samples are at the mixer's rate and channel count.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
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
// from the length settled when it is opened, or where the file gives none
// by reading it through as decoding would; -1 when it is not a sound of the
// type that `name` says, holds less than a millisecond or is longer than
// maxSeconds.
int CheckSoundLength(SDL_RWops* file, std::string_view name, int maxSeconds);

class SoundSource;

// Opens the sound at the file's current position with the decoder that
// `name` says, unless it is not such a sound or the length it tells passes
// the limit; nullptr then.
std::unique_ptr<SoundSource> OpenSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds);

// The source's length in frames at its own rate: the one it told, or where
// it told none, the frames it gives read through (after which it is read
// out). 0 when that passes maxSeconds.
uint64_t SettledFrames(SoundSource& source, int maxSeconds);

// The same for an opened source.
int CheckSourceLength(SoundSource& source, int maxSeconds);

// Decodes the sound at the file's current position into `rate` and
// `channels`. False, with `out` empty, when it is not a sound of the type that
// `name` says, gives or holds a length of more than maxSeconds or holds less
// than a millisecond: exactly when CheckSoundLength gives -1. The file stays
// open.
bool DecodeSoundWithin(SDL_RWops* file, std::string_view name, int maxSeconds, int rate,
                       int channels, DecodedSound* out);
// The same for an opened source.
bool DecodeSourceWithin(SoundSource& source, int maxSeconds, int rate, int channels,
                        DecodedSound* out);

}  // namespace kit
