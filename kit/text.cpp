/*
 * Text and font entry points that trace each call and forward it to the live backend, giving -1
 * when there is no backend or an argument is out of range. The family name from the last
 * successful memory font registration is kept in a function-local string, so the pointer
 * RegisteredFontFamily hands out may be invalidated when a later registration replaces that
 * string.
 */
#include <string>

#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/platform_state.h"

namespace kit {

using detail::Live;
using detail::Trace;

namespace {
std::string& Family() {
  static std::string family;
  return family;
}
}  // namespace

int RegisterMemoryFont(const void* data, size_t size) {
  // Only the size is traced, not the font bytes.
  Trace("RegisterMemoryFont", {static_cast<unsigned long>(size)});
  Backend* b = Live();
  if (!b || !data || size == 0) return -1;
  std::string family;
  if (b->RegisterMemoryFont(data, size, &family) != 0) return -1;
  // Set only after the backend reports success, so a failed registration keeps the previous name.
  Family() = family;
  return 0;
}

const char* RegisteredFontFamily() { return Family().c_str(); }

int CreateFontToHandle(const char* family, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int handle) {
  Trace("CreateFontToHandle", {family, size, thickness, fontType, charSet, edgeSize, italic, handle});
  Backend* b = Live();
  if (!b || size <= 0) return -1;
  // thickness, charSet, edgeSize, italic and handle are traced but not forwarded, and a null
  // family becomes an empty string.
  return b->CreateFont(family ? family : "", size, fontType);
}

int DeleteFont(int handle) {
  Trace("DeleteFont", {handle});
  Backend* b = Live();
  return b ? b->DeleteFont(handle) : -1;
}

int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font,
                     uint32_t edgeColour, int vertical) {
  Trace("DrawTextWithFont", {x, y, text, colour, font, edgeColour, vertical});
  Backend* b = Live();
  return b && text ? b->DrawText(x, y, text, colour, font, edgeColour) : -1;
}

int GetTextWidth(const char* text, int length, int font, int vertical) {
  Trace("GetTextWidth", {text, length, font, vertical});
  Backend* b = Live();
  return b && text && length >= 0 ? b->GetTextWidth(text, length, font) : -1;
}

int InputTextLine(int x, int y, int maxChars, char* buffer, int cancelAllowed) {
  Trace("InputTextLine", {x, y, maxChars, cancelAllowed});
  Backend* b = Live();
  if (!b || !buffer || maxChars < 0) return -1;
  // The buffer is emptied before the backend runs, so it holds a valid empty string whatever the
  // backend writes; even maxChars 0 needs room for this byte.
  buffer[0] = '\0';
  return b->InputTextLine(x, y, maxChars, buffer, cancelAllowed);
}

int SetInputCursorBlink(int on) {
  Trace("SetInputCursorBlink", {on});
  Backend* b = Live();
  return b ? b->SetInputCursorBlink(on) : -1;
}

int SetInputFont(int font) {
  Trace("SetInputFont", {font});
  Backend* b = Live();
  return b ? b->SetInputFont(font) : -1;
}

}  // namespace kit
