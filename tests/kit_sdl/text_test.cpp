// Text on the SDL back end: the measured width against the drawn box, the
// edge, brightness, and the family fallback.
#include <algorithm>
#include <cstring>

#include "kit/kit.h"
#include "sdl_fixture.h"

namespace kit::testing {
namespace {

// These are three bytes in UTF-8, which is why the single-glyph calls below pass a length of 3.
constexpr const char* kBlock = "\xE2\x96\x88";  // a glyph whose ink fills its advance

struct Box {
  // The box starts inverted, with left and top beyond the 640×480 screen and right and bottom at
  // -1, so the first inked pixel sets all four. A blank screen leaves right below left.
  int left = 640, right = -1, top = 480, bottom = -1;  // inclusive
};

class TextTest : public SdlKitTest {
 protected:
  // The bounding box of everything not black on the back buffer.
  Box InkBox() {
    Read();
    Box b;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Only the low 24 bits are tested, so the alpha byte never counts as ink.
        if ((At(x, y) & 0xFFFFFF) == 0) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }
  // The edge is drawn in the same white as the body, so the box covers the edge as well.
  Box DrawnBox(const char* text, int font) {
    ClearScreen();
    EXPECT_EQ(DrawTextWithFont(kX, kY, text, 0xFFFFFF, font, 0xFFFFFF), 0);
    return InkBox();
  }
  static constexpr int kX = 20;
  static constexpr int kY = 100;
};

TEST_F(TextTest, WidthIsTheDrawnBox) {
  const std::string blocks[] = {kBlock, std::string(kBlock) + kBlock + kBlock};
  const char* texts[] = {"ABC", "Wj", "モード選択", "⊂二二( ^ω^)二⊃", "データなし"};
  for (int size : {20, 64, 28, 16}) {
    const int font = MakeFont(size);
    ASSERT_GT(font, 0);
    // Glyphs that fill their advance: the box is exactly the measured width,
    // edge included.
    for (const std::string& text : blocks) {
      const Box box = DrawnBox(text.c_str(), font);
      const int width = GetTextWidth(text.c_str(), static_cast<int>(text.size()), font);
      EXPECT_EQ(box.left, kX) << size;
      // The box is inclusive, hence the +1: left 20 and right 59 make a width of 40.
      EXPECT_EQ(box.right - box.left + 1, width) << size << " " << text;
    }
    // Any text: everything drawn lies inside the measured width.
    for (const char* text : texts) {
      const Box box = DrawnBox(text, font);
      const int width = GetTextWidth(text, static_cast<int>(std::strlen(text)), font);
      EXPECT_GE(box.left, kX) << size << " " << text;
      // The last inked column must lie strictly inside the measured width, but within a quarter of
      // the size of its end. At size 64 that is the open range from kX+width-16 to kX+width.
      EXPECT_LT(box.right, kX + width) << size << " " << text;
      EXPECT_GT(box.right, kX + width - size / 4) << size << " " << text;
      EXPECT_GE(box.top, kY) << size << " " << text;
    }
  }
}

TEST_F(TextTest, WidthCountsOnlyTheGivenBytes) {
  const int font = MakeFont(20);
  const char* text = "ABCDEF";
  EXPECT_EQ(GetTextWidth(text, 3, font), GetTextWidth("ABC", 3, font));
  EXPECT_EQ(GetTextWidth(text, 0, font), 0);
}

TEST_F(TextTest, EdgeSurroundsTheBodyAndBrightnessTintsBoth) {
  const int font = MakeFont(20);
  const int width = GetTextWidth(kBlock, 3, font);
  const struct {
    int bright;
    uint32_t body, edge;
  } cases[] = {{255, 0xFFFFFF, 0xFF0000}, {128, 0x808080, 0x800000}};
  for (const auto& c : cases) {
    ClearScreen();
    SetDrawBrightness(c.bright, c.bright, c.bright);
    DrawTextWithFont(10, 10, kBlock, 0xFFFFFF, font, 0xFF0000);
    SetDrawBrightness(255, 255, 255);
    Read();
    // The edge is one pixel wide on each side: columns 10 and 10+width-1 hold the edge, and
    // columns 11 and 10+width-2 hold the body.
    EXPECT_TRUE(NearColour(At(10, 15), c.edge)) << c.bright;              // left edge
    EXPECT_TRUE(NearColour(At(10 + width - 1, 15), c.edge)) << c.bright;  // right edge
    EXPECT_TRUE(NearColour(At(11, 15), c.body)) << c.bright;
    EXPECT_TRUE(NearColour(At(10 + width - 2, 15), c.body)) << c.bright;
    // Row 9 is just above the drawing origin, and row 33 is just below the 20-pixel glyph and its
    // edge.
    EXPECT_EQ(At(15, 9) & 0xFFFFFF, 0u) << c.bright;  // nothing above the edge
    EXPECT_EQ(At(15, 33) & 0xFFFFFF, 0u) << c.bright;  // nor below it
  }
}

TEST_F(TextTest, FontWithoutEdgeMeasuresWithoutIt) {
  const int edged = MakeFont(20, 19);
  const int plain = MakeFont(20, 8);
  // The two fonts differ only in the last argument, and the edged one measures two pixels wider,
  // one for each side's edge.
  EXPECT_EQ(GetTextWidth(kBlock, 3, edged), GetTextWidth(kBlock, 3, plain) + 2);
  ClearScreen();
  DrawTextWithFont(10, 10, kBlock, 0xFFFFFF, plain, 0xFF0000);
  Read();
  // Column 10, where the edged font puts red, holds body white with full alpha.
  EXPECT_EQ(At(10, 15), 0xFFFFFFFFu);  // no red edge
}

TEST_F(TextTest, UnknownFamilyFallsBackToTheRegisteredFont) {
  const int font = MakeFont(20);
  // An unknown family still gets its own handle, but it measures text exactly like the font made
  // by MakeFont.
  const int fallback = CreateFontToHandle("No Such Family", 20, -1, 19, -1, -1, 0, -1);
  ASSERT_GT(fallback, 0);
  EXPECT_NE(fallback, font);
  EXPECT_EQ(GetTextWidth("モード選択", 15, fallback), GetTextWidth("モード選択", 15, font));
  EXPECT_STRNE(RegisteredFontFamily(), "");
}

TEST_F(TextTest, DeletedFontIsRefused) {
  const int font = MakeFont(20);
  ASSERT_EQ(DeleteFont(font), 0);
  EXPECT_EQ(DeleteFont(font), -1);
  // After deletion, both measuring and drawing refuse the handle with -1.
  EXPECT_EQ(GetTextWidth("A", 1, font), -1);
  EXPECT_EQ(DrawTextWithFont(0, 0, "A", 0xFFFFFF, font, 0), -1);
  const int again = MakeFont(16);
  ASSERT_GT(again, 0);
  // DeleteAllFonts also frees handles created after an earlier single deletion.
  ASSERT_EQ(DeleteAllFonts(), 0);
  EXPECT_EQ(GetTextWidth("A", 1, again), -1);
}

}  // namespace
}  // namespace kit::testing
