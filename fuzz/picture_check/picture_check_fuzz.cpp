// Fuzz target of the picture check: the input is a picture file. Its header is
// read, and the picture is decoded with the decoder of the type found, under a
// small size limit. A decoded picture must have exactly the type's size that
// the check found, and SDL must never be asked for a block larger than the
// largest picture within the limit; either fault aborts.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kit/sdl/draw/image_header.h"

namespace {

// Small, so that every input decodes quickly.
constexpr int kMaxSide = 256;
// Four bytes a pixel at most, and room for row padding and SDL's own blocks.
constexpr size_t kLargestBlock = size_t{kMaxSide} * kMaxSide * 4 + 65536;

SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;

void CheckBlock(size_t bytes) {
  if (bytes <= kLargestBlock) return;
  std::fprintf(stderr, "SDL was asked for %zu bytes, more than any picture within the limit\n", bytes);
  std::abort();
}

void* Malloc(size_t bytes) {
  CheckBlock(bytes);
  return g_malloc(bytes);
}

void* Calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) std::abort();
  CheckBlock(count * size);
  return g_calloc(count, size);
}

void* Realloc(void* block, size_t bytes) {
  CheckBlock(bytes);
  return g_realloc(block, bytes);
}

bool WatchAllocations() {
  SDL_free_func free = nullptr;
  SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &free);
  return SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool watching = WatchAllocations();
  if (!watching || size > INT32_MAX) return 0;
  SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!file) return 0;
  kit::ImageHeader header;
  const bool known = kit::ReadImageHeader(file, &header);
  if (SDL_RWtell(file) != 0) std::abort();
  SDL_Surface* picture = kit::DecodeImageWithin(file, kMaxSide);
  if (picture) {
    if (!known || picture->w != header.width || picture->h != header.height) {
      std::fprintf(stderr, "the check found %d by %d, the decoder made %d by %d\n", header.width,
                   header.height, picture->w, picture->h);
      std::abort();
    }
    SDL_FreeSurface(picture);
  }
  SDL_RWclose(file);
  return 0;
}
