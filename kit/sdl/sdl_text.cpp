// Text: fonts held in memory, looked up by family name; each font keeps a
// cache of glyph textures (white body and, for edged fonts, a white one-pixel
// outline), tinted at draw time. Drawing and measuring share one layout, so
// GetTextWidth is exactly the width that DrawText covers.
#include <cstring>

#include "kit/sdl/sdl_backend.h"

namespace kit {

namespace {

// The outline's width in pixels; LayOutText also insets the body by this much and widens the
// measured text by twice it.
constexpr int kEdgePixels = 1;
constexpr int kDefaultFontSize = 16;

// The next code point of UTF-8 text; malformed bytes become U+FFFD.
char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
  // p must be below end; the lead byte is consumed whatever follows.
  const unsigned char lead = *p++;
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // Example: E2 82 AC takes the three-byte branch with cp = 2, then (2 << 6) | 2 = 130 and (130 <<
  // 6) | 0x2C = 0x20AC.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte, or a lead of 0xF8 or above, yields U+FFFD after consuming only
    // that one byte.
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // A truncated sequence stops at the offending byte without consuming it, so the next call
    // starts from there.
    if (p == end || (*p & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

bool SameFamily(const std::string& a, const char* b) { return SDL_strcasecmp(a.c_str(), b) == 0; }

// An edged font for the odd font types (19 = anti-aliased with edge) and
// for the default (-1).
bool TypeHasEdge(int fontType) { return fontType < 0 || (fontType & 1) != 0; }

}  // namespace

SdlBackend::Font::~Font() {
  for (auto& [cp, glyph] : glyphs) {
    if (glyph.body) SDL_DestroyTexture(glyph.body);
    if (glyph.edge) SDL_DestroyTexture(glyph.edge);
  }
  if (edge) TTF_CloseFont(edge);
  if (body) TTF_CloseFont(body);
}

int SdlBackend::RegisterMemoryFont(const void* data, size_t size, std::string* family) {
  if (!data || size == 0) return -1;
  // Works before the kit starts as well: FreeType is counted in and out.
  if (TTF_Init() != 0) return -1;
  int result = -1;
  // A freesrc of 1 closes the memory stream together with the font.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1,
                                  kDefaultFontSize);
  if (font) {
    const char* name = TTF_FontFaceFamilyName(font);
    // CreateFont opens the font again later from the data and size stored in this entry.
    MemoryFont entry{data, size, name ? name : ""};
    // Registering a family already present replaces the older entry, so each exact name appears
    // once; names that differ only in case both stay.
    std::erase_if(memoryFonts_, [&](const MemoryFont& m) { return m.family == entry.family; });
    memoryFonts_.push_back(entry);
    if (family) *family = entry.family;
    TTF_CloseFont(font);
    result = 0;
  }
  TTF_Quit();
  return result;
}

int SdlBackend::CreateFont(const char* family, int size, int fontType) {
  if (!ttfStarted_ || memoryFonts_.empty()) return -1;
  // An unknown family falls back to the first registered font.
  const MemoryFont* chosen = &memoryFonts_.front();
  for (const MemoryFont& m : memoryFonts_) {
    // Matching ignores case, and the last match in the list wins.
    if (family && SameFamily(m.family, family)) chosen = &m;
  }
  const int points = size > 0 ? size : kDefaultFontSize;
  const auto open = [&] {
    return TTF_OpenFontRW(SDL_RWFromConstMem(chosen->data, static_cast<int>(chosen->size)), 1,
                          points);
  };
  auto font = std::make_unique<Font>();
  font->size = points;
  font->body = open();
  // An early return drops the half-built Font, whose destructor closes any face already opened.
  if (!font->body) return -1;
  // An even type such as 2 opens the body face alone; odd or negative types add a second face
  // drawn with the outline.
  if (TypeHasEdge(fontType)) {
    font->edge = open();
    if (!font->edge) return -1;
    TTF_SetFontOutline(font->edge, kEdgePixels);
  }
  return fonts_.Add(std::move(font));
}

int SdlBackend::DeleteFont(int handle) {
  // Otherwise the modal input would go on drawing with a handle that no longer exists.
  if (inputFont_ == handle) inputFont_ = -1;
  return fonts_.Remove(handle) ? 0 : -1;
}

int SdlBackend::DeleteAllFonts() {
  DestroyFonts();
  return 0;
}

void SdlBackend::DestroyFonts() {
  fonts_.Clear();
  inputFont_ = -1;
}

const SdlBackend::Glyph* SdlBackend::GlyphOf(Font& font, char32_t codePoint) {
  auto found = font.glyphs.find(codePoint);
  if (found != font.glyphs.end()) return &found->second;
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // If the face gives no metrics for the code point, its advance is 0 and the glyph takes no room
  // in the line.
  if (TTF_GlyphMetrics32(font.body, codePoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) {
    glyph.advance = 0;
  }
  // A glyph reaching left of the pen (a minX of -2, say) is drawn 2 pixels left; a positive minX
  // leaves it at the pen.
  glyph.offsetX = minX < 0 ? minX : 0;
  const SDL_Color white{255, 255, 255, 255};
  const auto render = [&](TTF_Font* face, int* w, int* h, KeptPicture* pixels) -> SDL_Texture* {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, codePoint, white);
    if (!surface) return nullptr;
    // Without a renderer no texture is made, yet the width and height are still recorded.
    SDL_Texture* texture = renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    *w = surface->w;
    *h = surface->h;
    // On the canvas, the texture's own pixels, for direct blits.
    if (texture && canvas_) {
      *pixels = KeptPicture(KeptPixels(surface, texture));
    } else {
      // On the canvas the surface is handed to KeptPixels rather than freed.
      SDL_FreeSurface(surface);
    }
    return texture;
  };
  glyph.body = render(font.body, &glyph.bodyW, &glyph.bodyH, &glyph.bodyPixels);
  if (font.edge) glyph.edge = render(font.edge, &glyph.edgeW, &glyph.edgeH, &glyph.edgePixels);
  // Failed glyphs are cached too, with null textures, so they are not rendered again on each call.
  return &font.glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

void SdlBackend::DrawGlyph(SDL_Texture* texture, const KeptPicture& pixels, const SDL_Rect& dst) {
  int blitted = 0;
  // The direct blit is tried only with the copy shortcuts on; when it declines, the renderer
  // copies the texture as usual.
  if (copyShortcuts_ && BlitKeptPixels(texture, pixels, SDL_Rect{0, 0, dst.w, dst.h}, dst.x, dst.y,
                                       &blitted)) {
    return;
  }
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

int SdlBackend::LayOutText(Font& font, const char* text, size_t length, bool draw, int x, int y,
                           uint32_t colour, uint32_t edgeColour) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* end = p + length;
  const int inset = font.edge ? kEdgePixels : 0;
  int pen = 0;
  while (p < end) {
    const char32_t cp = NextCodePoint(p, end);
    // Measuring also goes through GlyphOf, so GetTextWidth fills the glyph cache as well.
    const Glyph* glyph = GlyphOf(font, cp);
    if (draw && renderer_) {
      // The outline first, then the body inside it.
      // Glyphs wholly off the screen are skipped.
      const SDL_Rect edgeDst{x + pen + glyph->offsetX, y, glyph->edgeW, glyph->edgeH};
      if (glyph->edge && !Offscreen(RectArea(edgeDst.x, edgeDst.y, edgeDst.w, edgeDst.h))) {
        ApplyDrawState(glyph->edge, edgeColour);
        DrawGlyph(glyph->edge, glyph->edgePixels, edgeDst);
      }
      const SDL_Rect bodyDst{x + pen + glyph->offsetX + inset, y + inset, glyph->bodyW,
                             glyph->bodyH};
      if (glyph->body && !Offscreen(RectArea(bodyDst.x, bodyDst.y, bodyDst.w, bodyDst.h))) {
        ApplyDrawState(glyph->body, colour);
        DrawGlyph(glyph->body, glyph->bodyPixels, bodyDst);
      }
    }
    pen += glyph->advance;
  }
  // Example: an edged font with advances 8 and 9 gives 17 + 2 = 19; text with no advance, empty or
  // not, measures 0.
  return pen > 0 ? pen + 2 * inset : 0;
}

int SdlBackend::DrawText(int x, int y, const char* text, uint32_t colour, int font,
                         uint32_t edgeColour) {
  Font* f = fonts_.Find(font);
  if (!f || !text || !renderer_) return -1;
  SettleClear();
  LayOutText(*f, text, std::strlen(text), true, x, y, colour, edgeColour);
  return 0;
}

int SdlBackend::GetTextWidth(const char* text, int length, int font) {
  Font* f = fonts_.Find(font);
  if (!f || !text) return -1;
  // A non-negative length caps the bytes but stops at an earlier NUL, so length 5 on "abc"
  // measures 3 bytes; a cap inside a multi-byte character measures that character as U+FFFD.
  const size_t bytes = length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
  // Unlike DrawText, measuring does not require a renderer.
  return LayOutText(*f, text, bytes, false, 0, 0, 0, 0);
}

int SdlBackend::SetInputCursorBlink(int on) {
  cursorBlink_ = on != 0;
  return 0;
}

int SdlBackend::SetInputFont(int font) {
  // Unknown handles are refused, and the current input font is kept.
  if (!fonts_.Find(font)) return -1;
  inputFont_ = font;
  return 0;
}

}  // namespace kit
