// UTF-8 <-> UTF-16 conversion for the file layer's paths and names. Wide text
// is char16_t (never wchar_t, which is 32-bit on Linux). Malformed input
// never fails: each bad sequence becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The text up to its terminating zero; an empty view for nullptr.
std::u16string_view Utf16View(const char16_t* text);

// Copies text into a buffer of `capacity` units with a terminating zero,
// cutting it short where needed but never inside a character. Nothing is
// written when capacity is 0.
void CopyUtf16Bounded(char16_t* buffer, size_t capacity, std::u16string_view text);
void CopyUtf8Bounded(char* buffer, size_t capacity, std::string_view text);

}  // namespace kit
