// The size a PNG, JPEG or BMP picture declares in its header, read before the
// picture is decoded: the decoders allocate (and clear) the whole declared
// picture first, so a few bytes of a broken or hostile file could otherwise
// claim gigabytes.
#pragma once

#include <SDL.h>

namespace kit {

struct ImageHeader {
  const char* type = nullptr;  // "PNG", "JPG" or "BMP" for IMG_LoadTyped_RW
  int width = 0;
  int height = 0;
};

// Reads the header at the current position and seeks back to it. false when
// the data is not a PNG, JPEG or BMP picture or its header is cut short.
bool ReadImageHeader(SDL_RWops* file, ImageHeader* header);

}  // namespace kit
