/*
 * Shifts the position left by the kit's measured width of the text, the whole width for right
 * alignment and half for centring, then draws at the truncated position; the std::string form
 * forwards its buffer.
 */
#include "framework/aligned_text.h"

#include <cstring>

#include "framework/units.h"
#include "kit/kit.h"

namespace Vamt {

void DrawTextAligned(const FontControl& font, const Vect<double>& position, uint32_t colour,
                     uint32_t edgeColour, int32_t align, const char* text) {
  double x = position.x;
  if (align == kAlignRight || align == kAlignCenter) {
    const double width =
        kit::GetTextWidth(text, static_cast<int>(std::strlen(text)), font.GetHandle());
    // At x 100 with a width of 41, Center gives 79.5, which is drawn at 79.
    x -= align == kAlignRight ? width : width * 0.5;
  }
  kit::DrawTextWithFont(TruncateToInt(x), TruncateToInt(position.y), text, colour,
                        font.GetHandle(), edgeColour, 0);
}

void DrawTextAligned(const FontControl& font, const Vect<double>& position, uint32_t colour,
                     uint32_t edgeColour, int32_t align, const std::string& text) {
  DrawTextAligned(font, position, colour, edgeColour, align, text.c_str());
}

}  // namespace Vamt
