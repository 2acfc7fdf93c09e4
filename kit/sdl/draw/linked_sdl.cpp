// The version check behind kit/sdl/draw/linked_sdl.h.
#include "kit/sdl/draw/linked_sdl.h"

#include <SDL.h>

namespace kit::linked_sdl {

bool MatchesKitPixels() {
#if defined(__x86_64__)
  // The library found at run time, not the headers built against: a newer
  // SDL may change how it rounds.
  static const bool matches = [] {
    SDL_version running;
    SDL_GetVersion(&running);
    return running.major == 2 && running.minor == 26;
  }();
  return matches;
#else
  return false;
#endif
}

}  // namespace kit::linked_sdl
