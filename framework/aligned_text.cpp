#include "framework/aligned_text.h"

#include "framework/units.h"
#include "kit/kit.h"

namespace Vamt {

void DrawTextAligned(const FontControl& font, const Vect<double>& position, uint32_t colour,
                     uint32_t edgeColour, int32_t align, const std::string& text) {
  double x = position.x;
  if (align == kAlignRight || align == kAlignCenter) {
    const double width = kit::GetTextWidth(text.c_str(), static_cast<int>(text.size()),
                                           font.GetHandle());
    x -= align == kAlignRight ? width : width * 0.5;
  }
  kit::DrawTextWithFont(TruncateToInt(x), TruncateToInt(position.y), text.c_str(), colour,
                        font.GetHandle(), edgeColour, 0);
}

}  // namespace Vamt
