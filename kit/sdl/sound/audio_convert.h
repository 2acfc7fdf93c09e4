// SDL's audio converter run over a buffer in place: the one step that brings
// samples from one format, channel count or rate to another.
#pragma once

#include <SDL.h>

namespace kit {

// Converts `bytes` bytes at `buffer` (which holds bytes * cvt.len_mult) in
// place with SDL's converter; the bytes it then holds, or -1.
inline int ConvertInPlace(SDL_AudioCVT& cvt, Uint8* buffer, int bytes) {
  if (!cvt.needed) return bytes;
  cvt.buf = buffer;
  cvt.len = bytes;
  return SDL_ConvertAudio(&cvt) == 0 ? cvt.len_cvt : -1;
}

}  // namespace kit
