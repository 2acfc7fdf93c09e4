#include "game/state/cp932_text.h"

#include "kit/code_page.h"
#include "kit/utf16.h"

// Both go through the kit's code-page conversion; the program's UTF-8 is
// turned into UTF-16 first. A character that does not convert (including a
// bad UTF-8 sequence, which becomes U+FFFD and has no Shift-JIS form) makes
// the whole text fail.

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  std::string out;
  if (!kit::Utf16ToCodePage(kit::kCodePageShiftJis, kit::Utf8ToUtf16(utf8), &out)) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::u16string wide;
  if (!kit::CodePageToUtf16(kit::kCodePageShiftJis, cp932, &wide)) return std::nullopt;
  return kit::Utf16ToUtf8(wide);
}
