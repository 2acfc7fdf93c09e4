/*
 * Converts between UTF-8 and UTF-16 by decoding each sequence to a code point and encoding it
 * again, replacing each malformed piece with U+FFFD instead of failing. The bounded copies cut
 * text to a unit count without splitting a character and always end with a zero when capacity is
 * not 0.
 */
#include "kit/utf16.h"

#include <cstdint>

namespace kit {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at text[i] and advances i past it; malformed or
// overlong sequences, surrogates and values above U+10FFFF give U+FFFD and
// advance by the bytes that belonged to the bad sequence (at least one).
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  // i must be below text.size(); Utf8ToUtf16 loops only while it is.
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length;
  char32_t value;
  char32_t minimum;
  // The lead's high bits give the length (110xxxxx two, 1110xxxx three, 11110xxx four); minimum is
  // the least value that length may encode, so longer-than-needed forms are caught.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A lone continuation byte or a lead of 0xF8 and above takes one byte.
    ++i;
    return kReplacement;
  }
  size_t consumed = 1;
  for (; consumed < length; ++consumed) {
    // A sequence cut short by the end or by a non-continuation byte consumes only what was read:
    // for C3 41, C3 gives U+FFFD and 41 is then decoded as 'A'.
    if (i + consumed >= text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i + consumed]);
    if (!IsContinuation(byte)) break;
    value = (value << 6) | (byte & 0x3F);
  }
  i += consumed;
  // C0 80 decodes to 0, below its minimum 0x80, so both bytes give one U+FFFD.
  if (consumed < length || value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return kReplacement;
  }
  return value;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = DecodeUtf8(text, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    char32_t c = unit;
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string_view Utf16View(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

void CopyUtf16Bounded(char16_t* buffer, size_t capacity, std::u16string_view text) {
  if (!buffer || capacity == 0) return;
  // One unit is kept for the zero: capacity 4 with 6 units copies 3.
  size_t length = text.size() < capacity ? text.size() : capacity - 1;
  // Never keep the first half of a surrogate pair without its second.
  if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1])) --length;
  text.copy(buffer, length);
  buffer[length] = u'\0';
}

void CopyUtf8Bounded(char* buffer, size_t capacity, std::string_view text) {
  if (!buffer || capacity == 0) return;
  size_t length = text.size() < capacity ? text.size() : capacity - 1;
  // Cut before the lead byte of a character that would not fit whole.
  if (length < text.size()) {
    while (length > 0 && IsContinuation(static_cast<unsigned char>(text[length]))) --length;
  }
  text.copy(buffer, length);
  buffer[length] = '\0';
}

}  // namespace kit
