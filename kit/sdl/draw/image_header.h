// The type and size of a PNG, JPEG or BMP picture, read from its header
// before the picture is decoded: the decoders allocate (and clear) the whole
// declared picture first, so a few bytes of a broken or hostile file could
// otherwise claim gigabytes. The header is read the way each type's decoder
// reads it, so the size found is the size the decoder will use.
#pragma once

#include <SDL.h>

namespace kit {

enum class ImageType { kPng, kJpeg, kBmp };

struct ImageHeader {
  ImageType type = ImageType::kPng;
  int width = 0;
  int height = 0;
};

// Reads the header at the current position and seeks back to it. false when
// the data is not a PNG, JPEG or BMP picture, or its header is cut short or
// one that the decoder refuses before it reaches the size, or a PNG chunk runs
// past the end of the file.
bool ReadImageHeader(SDL_RWops* file, ImageHeader* header);

// Decodes the picture at the current position with the decoder of exactly the
// type its header shows (never by the image library's own guess at the
// content), unless a side is larger than maxSide. nullptr when it is not a
// picture of the three types, is too large or does not decode. The file stays
// open.
SDL_Surface* DecodeImageWithin(SDL_RWops* file, int maxSide);

}  // namespace kit
