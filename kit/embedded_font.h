// The TrueType font built into the program (kit/embedded_font.S).
#pragma once

#include <cstddef>

namespace kit {

// The font file's bytes; they live as long as the program.
const unsigned char* EmbeddedFontData();
size_t EmbeddedFontSize();

}  // namespace kit
