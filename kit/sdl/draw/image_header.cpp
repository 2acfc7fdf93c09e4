#include "kit/sdl/draw/image_header.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kit {

namespace {

uint32_t Big(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// A signed 32-bit field as a size (its absolute value, kept within int).
int Magnitude(uint32_t field) {
  const int64_t value = static_cast<int32_t>(field);
  return static_cast<int>(std::min<int64_t>(value < 0 ? -value : value, INT32_MAX));
}

bool ReadExactly(SDL_RWops* file, unsigned char* buffer, size_t bytes) {
  return SDL_RWread(file, buffer, 1, bytes) == bytes;
}

// The next marker as the JPEG decoder finds it: bytes up to an FF are passed
// over, any run of FF is fill, and FF 00 is a stuffed zero, not a marker.
bool NextJpegMarker(SDL_RWops* file, unsigned char* marker) {
  unsigned char byte[1];
  for (;;) {
    do {
      if (!ReadExactly(file, byte, 1)) return false;
    } while (byte[0] != 0xFF);
    do {
      if (!ReadExactly(file, byte, 1)) return false;
    } while (byte[0] == 0xFF);
    if (byte[0] != 0x00) {
      *marker = byte[0];
      return true;
    }
  }
}

// Walks the segments after the start marker as the decoder does, up to the
// first frame header (SOFn), which gives the size; the decoder takes that
// frame and refuses a second one. Markers the decoder refuses end the walk
// with false.
bool ReadJpegSize(SDL_RWops* file, ImageHeader* header) {
  for (;;) {
    unsigned char marker = 0;
    if (!NextJpegMarker(file, &marker)) return false;
    // Baseline, extended, progressive and the two arithmetic frames decode.
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) {
      unsigned char frame[7];  // length, precision, height, width
      if (!ReadExactly(file, frame, sizeof frame)) return false;
      header->height = static_cast<int>(Big(frame + 3, 2));
      header->width = static_cast<int>(Big(frame + 5, 2));
      return true;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    const bool table = marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDD;
    const bool skipped = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE || marker == 0xDC;
    // Everything else (other frame types, a second start, the scan or the
    // end before any frame, unknown markers) the decoder refuses.
    if (!table && !skipped) return false;
    unsigned char length[2];
    if (!ReadExactly(file, length, 2)) return false;
    const int64_t rest = static_cast<int64_t>(Big(length, 2)) - 2;
    // A table whose length cannot hold itself is refused; a skipped segment
    // that short is skipped as empty.
    if (rest < 0 && table) return false;
    if (rest > 0 && SDL_RWseek(file, rest, RW_SEEK_CUR) < 0) return false;
  }
}

// The PNG decoder reads chunk by chunk and does not notice when a chunk runs
// past the end of the file: it goes on with stale bytes, for ever when such a
// chunk claims gigabytes. So every chunk up to the end chunk (IEND) must lie
// inside the file; `position` is where the first chunk starts.
bool PngChunksInFile(SDL_RWops* file, Sint64 position) {
  const Sint64 end = SDL_RWsize(file);
  if (end < 0) return false;
  for (;;) {
    unsigned char chunk[8];  // length, type
    if (SDL_RWseek(file, position, RW_SEEK_SET) != position || !ReadExactly(file, chunk, 8)) {
      return false;
    }
    const uint32_t length = Big(chunk, 4);
    if (length > 0x7FFFFFFF) return false;
    position += 12 + static_cast<Sint64>(length);  // length, type, data, check sum
    if (position > end) return false;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
  }
}

bool ReadHeaderHere(SDL_RWops* file, ImageHeader* header) {
  unsigned char head[26];
  if (!ReadExactly(file, head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) {
    header->type = ImageType::kJpeg;
    return ReadJpegSize(file, header);
  }
  if (!ReadExactly(file, head + 2, sizeof head - 2)) return false;
  if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    header->type = ImageType::kPng;
    header->width = static_cast<int>(std::min<uint32_t>(Big(head + 16, 4), INT32_MAX));
    header->height = static_cast<int>(std::min<uint32_t>(Big(head + 20, 4), INT32_MAX));
    return true;
  }
  if (head[0] == 'B' && head[1] == 'M') {
    header->type = ImageType::kBmp;
    if (Little(head + 14, 4) == 12) {  // the old core header: 16-bit sizes
      header->width = static_cast<int>(Little(head + 18, 2));
      header->height = static_cast<int>(Little(head + 20, 2));
    } else {  // a negative height means rows from the top down
      header->width = Magnitude(Little(head + 18, 4));
      header->height = Magnitude(Little(head + 22, 4));
    }
    return true;
  }
  return false;
}

}  // namespace

bool ReadImageHeader(SDL_RWops* file, ImageHeader* header) {
  const Sint64 start = SDL_RWtell(file);
  if (start < 0) return false;
  *header = ImageHeader{};
  bool known = ReadHeaderHere(file, header);
  if (known && header->type == ImageType::kPng) known = PngChunksInFile(file, start + 8);
  return SDL_RWseek(file, start, RW_SEEK_SET) == start && known;
}

SDL_Surface* DecodeImageWithin(SDL_RWops* file, int maxSide) {
  ImageHeader header;
  if (!ReadImageHeader(file, &header) || header.width > maxSide || header.height > maxSide) {
    return nullptr;
  }
  switch (header.type) {
    case ImageType::kPng:
      return IMG_LoadPNG_RW(file);
    case ImageType::kJpeg:
      return IMG_LoadJPG_RW(file);
    case ImageType::kBmp:
      return SDL_LoadBMP_RW(file, 0);
  }
  return nullptr;
}

}  // namespace kit
