// Stand-in for the file layer's RWops adapter until the file layer lands: a
// plain read-only open. Weak, so that the real adapter takes over; removed
// with the file layer's merge.
#include <SDL.h>

#include "kit/file_access.h"

namespace kit {
__attribute__((weak)) SDL_RWops* OpenDataFileRW(const char* path) {
  return SDL_RWFromFile(path, "rb");
}
}  // namespace kit
