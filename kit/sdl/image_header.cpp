/*
 * Reads the type, width and height that a PNG, JPEG or BMP declares, starting at the stream's
 * current position. ReadImageHeader notes that position, and ReadHeaderHere tells the type from
 * the first 2 bytes (JPEG) or the first 26 (PNG, BMP). For a JPEG, ReadJpegSize walks the segments
 * to the first frame header. Big and Little read unsigned fields of one to four bytes.
 */
#include "kit/sdl/image_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kit {

namespace {

// Big-endian: bytes {0x01, 0x02} give 0x0102 = 258.
uint32_t Big(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

// Little-endian: the same bytes give 0x0201 = 513.
uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// A signed 32-bit field as a size (its absolute value, kept within int).
int Magnitude(uint32_t field) {
  // Widened to 64 bits so that negating INT32_MIN cannot overflow, then clamped to INT32_MAX;
  // field 0xFFFFFF00 is -256 and gives 256.
  const int64_t value = static_cast<int32_t>(field);
  return static_cast<int>(std::min<int64_t>(value < 0 ? -value : value, INT32_MAX));
}

bool ReadExactly(SDL_RWops* file, unsigned char* buffer, size_t bytes) {
  return SDL_RWread(file, buffer, 1, bytes) == bytes;
}

// The frame header (SOFn) gives the size; the segments before it are skipped.
bool ReadJpegSize(SDL_RWops* file, ImageHeader* header) {
  unsigned char byte[1];
  for (;;) {
    do {
      if (!ReadExactly(file, byte, 1)) return false;
    } while (byte[0] != 0xFF);
    // Any run of 0xFF fill bytes is skipped; the first other byte is the marker.
    do {
      if (!ReadExactly(file, byte, 1)) return false;
    } while (byte[0] == 0xFF);
    const unsigned char marker = byte[0];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
    unsigned char length[2];
    if (!ReadExactly(file, length, 2) || Big(length, 2) < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      // After the length come one precision byte, then height and width, two big-endian bytes
      // each.
      unsigned char size[5];
      if (!ReadExactly(file, size, 5)) return false;
      header->height = static_cast<int>(Big(size + 1, 2));
      header->width = static_cast<int>(Big(size + 3, 2));
      return true;
    }
    // The length counts its own two bytes, so the segment's rest is length minus 2.
    if (SDL_RWseek(file, Big(length, 2) - 2, RW_SEEK_CUR) < 0) return false;
  }
}

bool ReadHeaderHere(SDL_RWops* file, ImageHeader* header) {
  unsigned char head[26];
  if (!ReadExactly(file, head, 2)) return false;
  if (head[0] == 0xFF && head[1] == 0xD8) {
    header->type = "JPG";
    return ReadJpegSize(file, header);
  }
  // head[0..1] keep the two bytes already read; 26 bytes reach the BMP width and height at offsets
  // 18 to 25.
  if (!ReadExactly(file, head + 2, sizeof head - 2)) return false;
  if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    header->type = "PNG";
    header->width = static_cast<int>(std::min<uint32_t>(Big(head + 16, 4), INT32_MAX));
    header->height = static_cast<int>(std::min<uint32_t>(Big(head + 20, 4), INT32_MAX));
    return true;
  }
  if (head[0] == 'B' && head[1] == 'M') {
    header->type = "BMP";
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
  const bool known = ReadHeaderHere(file, header);
  // Seeks back even for an unknown type, and fails if that seek does not land on the start.
  return SDL_RWseek(file, start, RW_SEEK_SET) == start && known;
}

}  // namespace kit
