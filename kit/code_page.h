// The kit's character-code conversions for the file layer: texts in a code
// page (the numbering of encodings that archive names use) and wide text
// (UTF-16 in char16_t).
//
// Code pages: 932 Shift-JIS (iconv "CP932"), 936, 949, 950 (the other
// double-byte code pages), 1200 UTF-16LE, 1201 UTF-16BE, 1252, 32764,
// 32766 UTF-32LE, 32767 UTF-32BE and 65001 UTF-8. Any other number counts as
// 932. 32764, the kit's "other single-byte encoding", is read as 1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

constexpr int kCodePageShiftJis = 932;
constexpr int kCodePageUtf16Le = 1200;
constexpr int kCodePageUtf16Be = 1201;
constexpr int kCodePageWestern = 1252;
constexpr int kCodePageSingleByte = 32764;
constexpr int kCodePageUtf32Le = 32766;
constexpr int kCodePageUtf32Be = 32767;
constexpr int kCodePageUtf8 = 65001;

// The code page as taken: a known number stays, any other becomes 932.
int NormalizeCodePage(uint32_t codePage);

// Bytes of one code unit: 2 for UTF-16, 4 for UTF-32, else 1. The zero
// character that ends a text is that many zero bytes.
size_t CodePageUnitBytes(int codePage);

// One character at the start of a text.
struct CodePageChar {
  // The character's value when it is one of the single-unit characters
  // U+0000..U+007F (so ASCII letters and separators compare by value);
  // a value above 0x7F for anything else.
  uint32_t value = 0;
  // Its length in bytes (never past the text; 0 only for an empty text).
  size_t bytes = 0;
};
CodePageChar CodePageCharAt(int codePage, std::string_view text);

// The length in bytes of one character of a text at its start.
size_t CodePageCharBytes(int codePage, std::string_view text);

// The length in bytes of a text up to its zero character (the whole view
// when it has none).
size_t CodePageTextBytes(int codePage, std::string_view text);

// Upper-cases the characters a to z in place; every other character, and
// every trail byte of a multi-byte character, stays as it is.
void CodePageUpperCase(int codePage, char* text, size_t bytes);

// Conversions between a code page and UTF-16. A sequence that does not
// convert makes the result false; what could be converted is kept, with
// U+FFFD (or '?') in place of each bad sequence.
bool CodePageToUtf16(int codePage, std::string_view text, std::u16string* out);
bool Utf16ToCodePage(int codePage, std::u16string_view text, std::string* out);

// An ASCII text in a code page (for separators and the names "." and "..").
std::string AsciiInCodePage(int codePage, std::string_view ascii);

}  // namespace kit
