/*
 * Hands out the font bytes, defined outside C++ under C linkage, as a pointer and a size_t length.
 */
#include "kit/embedded_font.h"

#include <cstdint>

extern "C" {
extern const unsigned char tavrinek_embedded_font[];
extern const uint64_t tavrinek_embedded_font_size;
}

namespace kit {

const unsigned char* EmbeddedFontData() { return tavrinek_embedded_font; }
size_t EmbeddedFontSize() { return static_cast<size_t>(tavrinek_embedded_font_size); }

}  // namespace kit
