// Drawing one line of text left-aligned, right-aligned or centred on a
// position, and formatting numbers into a text before drawing it.
#pragma once

#include <cstdint>
#include <string>

#include <cstdio>

#include "framework/font_control.h"
#include "framework/vect.h"

namespace Vamt {

// Where the position lies on the text: its left end, its right end or its
// centre. Any other value draws as Left.
enum TextAlign : int32_t {
  kAlignLeft = 0,
  kAlignRight = 1,
  kAlignCenter = 2,
};

// Draws `text` (UTF-8) with the font; colours are 0x00RRGGBB. The position
// is truncated toward zero after the alignment has moved it by the width
// (the whole width for Right, half of it for Center).
void DrawTextAligned(const FontControl& font, const Vect<double>& position, uint32_t colour,
                     uint32_t edgeColour, int32_t align, const std::string& text);

// The same for a NUL-terminated text (no copy is made).
void DrawTextAligned(const FontControl& font, const Vect<double>& position, uint32_t colour,
                     uint32_t edgeColour, int32_t align, const char* text);

namespace detail {
// The value as the C formatter takes it for the directive the game's
// templates give it: %d for 32-bit integers, %lld for 64-bit ones, %f and
// %lf for doubles.
inline int FormatArg(int32_t value) { return value; }
inline long long FormatArg(int64_t value) { return value; }
inline double FormatArg(double value) { return value; }
}  // namespace detail

// Formats `format` (printf-style directives) with the values in order and
// draws the result with DrawTextAligned. The game uses it with three i32
// (times), one double and one i64 (white on a black edge, right-aligned),
// and six i32 (date-times, centred). The templates are the program's own;
// the text is formatted into a fixed buffer, so drawing allocates nothing
// (a result longer than the buffer is cut, which no template of the game
// comes near).
template <typename... Values>
void DrawFormatTextAligned(const FontControl& font, const Vect<double>& position,
                           uint32_t colour, uint32_t edgeColour, int32_t align,
                           const char* format, const Values&... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, detail::FormatArg(values)...);
  DrawTextAligned(font, position, colour, edgeColour, align, text);
}

}  // namespace Vamt
