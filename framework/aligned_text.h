// Drawing one line of text left-aligned, right-aligned or centred on a
// position, and formatting numbers into a text before drawing it.
#pragma once

#include <cstdint>
#include <string>

#include <boost/format.hpp>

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

// Formats `format` (printf-style directives) with the values in order and
// draws the result with DrawTextAligned. The game uses it with three i32
// (times), one double and one i64 (white on a black edge, right-aligned),
// and six i32 (date-times, centred).
template <typename... Values>
void DrawFormatTextAligned(const FontControl& font, const Vect<double>& position,
                           uint32_t colour, uint32_t edgeColour, int32_t align,
                           const std::string& format, const Values&... values) {
  boost::format formatter(format);
  (formatter % ... % values);
  DrawTextAligned(font, position, colour, edgeColour, align, formatter.str());
}

}  // namespace Vamt
