/*
 * Maps the kit's code-page numbers to iconv encoding names and converts between them and UTF-16
 * through iconv, while the character scanning works on raw bytes without iconv. CodePageUnitBytes
 * gives the unit width that the scanning, upper-casing and ASCII helpers step by, and Convert is
 * the iconv loop behind both conversion directions. Wide text passes through iconv as UTF-16LE
 * bytes packed into char16_t by hand.
 */
#include "kit/code_page.h"

#include <iconv.h>

#include <bit>
#include <cerrno>

namespace kit {
namespace {

static_assert(std::endian::native == std::endian::little, "wide text is taken as UTF-16LE");
constexpr const char* kWideEncoding = "UTF-16LE";

// Any number not listed, 932 included, maps to CP932; 1252 and 32764 both map to WINDOWS-1252.
const char* IconvName(int codePage) {
  switch (codePage) {
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case kCodePageUtf16Le: return "UTF-16LE";
    case kCodePageUtf16Be: return "UTF-16BE";
    case kCodePageWestern:
    case kCodePageSingleByte: return "WINDOWS-1252";
    case kCodePageUtf32Le: return "UTF-32LE";
    case kCodePageUtf32Be: return "UTF-32BE";
    case kCodePageUtf8: return "UTF-8";
    default: return "CP932";
  }
}

// A byte in these ranges starts a two-byte character; single-byte, UTF-8 and wide pages have no
// lead bytes here.
bool IsDoubleByteLead(int codePage, uint8_t b) {
  switch (codePage) {
    case kCodePageShiftJis: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
  }
}

// Assembles one code unit in the page's byte order, e.g. UTF-16BE bytes 00 41 give 0x41; the
// caller must supply a whole unit.
uint32_t UnitAt(int codePage, const uint8_t* p) {
  switch (codePage) {
    case kCodePageUtf16Le: return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
    case kCodePageUtf16Be: return uint32_t{p[1]} | (uint32_t{p[0]} << 8);
    case kCodePageUtf32Le:
      return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    case kCodePageUtf32Be:
      return uint32_t{p[3]} | (uint32_t{p[2]} << 8) | (uint32_t{p[1]} << 16) | (uint32_t{p[0]} << 24);
    default: return p[0];
  }
}

// Runs iconv over the whole input; a bad sequence is skipped (one input
// unit) and `replacement` is written in its place.
bool Convert(const char* to, const char* from, const char* input, size_t inputBytes,
             std::string_view replacement, size_t skipBytes, std::string* out) {
  out->clear();
  iconv_t cd = iconv_open(to, from);
  // An encoding pair iconv does not know fails here, with out left empty.
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  bool clean = true;
  char buffer[1024];
  char* in = const_cast<char*>(input);
  size_t inLeft = inputBytes;
  while (inLeft > 0) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out->append(buffer, static_cast<size_t>(o - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    // E2BIG only means the 1024-byte buffer filled; it was just emptied, so the loop goes on.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a cut sequence at the end).
    clean = false;
    out->append(replacement);
    // Skipping at most what is left keeps a sequence cut at the end from stepping past the input.
    const size_t skip = inLeft < skipBytes ? inLeft : skipBytes;
    in += skip;
    inLeft -= skip;
  }
  char* o = buffer;
  size_t oLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &o, &oLeft);
  out->append(buffer, static_cast<size_t>(o - buffer));
  iconv_close(cd);
  return clean;
}

}  // namespace

int NormalizeCodePage(uint32_t codePage) {
  switch (codePage) {
    case 932: case 936: case 949: case 950:
    case kCodePageUtf16Le: case kCodePageUtf16Be: case kCodePageWestern: case kCodePageSingleByte:
    case kCodePageUtf32Le: case kCodePageUtf32Be: case kCodePageUtf8:
      return static_cast<int>(codePage);
    default:
      return kCodePageShiftJis;
  }
}

size_t CodePageUnitBytes(int codePage) {
  switch (codePage) {
    case kCodePageUtf16Le:
    case kCodePageUtf16Be: return 2;
    case kCodePageUtf32Le:
    case kCodePageUtf32Be: return 4;
    default: return 1;
  }
}

CodePageChar CodePageCharAt(int codePage, std::string_view text) {
  if (text.empty()) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t unit = CodePageUnitBytes(codePage);
  // Fewer bytes than one unit count as one non-ASCII character covering them, e.g. one byte of
  // UTF-16 gives {0x100, 1}.
  if (text.size() < unit) return {0x100, text.size()};  // a cut unit
  const uint32_t first = UnitAt(codePage, p);
  if (unit == 2) {
    // A high surrogate takes the unit after it along.
    if ((first & 0xFC00) == 0xD800 && text.size() >= 4) return {0x10000, 4};
    return {first, 2};
  }
  if (unit == 4) return {first, 4};
  if (first < 0x80) return {first, 1};
  if (codePage == kCodePageUtf8) {
    // The length comes from the lead byte and ends at the first non-continuation byte, e.g. E3 81
    // 41 gives 2 bytes with value 0x1E3.
    size_t n = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    size_t i = 1;
    while (i < n && i < text.size() && (p[i] & 0xC0) == 0x80) ++i;
    return {0x100 | first, i};
  }
  // A lead byte followed by a zero byte stays one byte, so the ending zero is never taken as a
  // trail byte.
  if (IsDoubleByteLead(codePage, static_cast<uint8_t>(first)) && text.size() >= 2 && p[1] != 0) {
    return {(first << 8) | p[1], 2};
  }
  return {first, 1};
}

size_t CodePageCharBytes(int codePage, std::string_view text) {
  return CodePageCharAt(codePage, text).bytes;
}

// Steps whole units so a zero byte inside a unit, like the high byte of 'A' in UTF-16LE, is not
// taken for the end.
size_t CodePageTextBytes(int codePage, std::string_view text) {
  const size_t unit = CodePageUnitBytes(codePage);
  size_t i = 0;
  while (i + unit <= text.size()) {
    bool zero = true;
    for (size_t j = 0; j < unit; ++j) zero = zero && text[i + j] == 0;
    if (zero) return i;
    i += unit;
  }
  return text.size();
}

void CodePageUpperCase(int codePage, char* text, size_t bytes) {
  size_t i = 0;
  while (i < bytes) {
    const CodePageChar c = CodePageCharAt(codePage, std::string_view(text + i, bytes - i));
    // Only characters wholly inside ASCII carry these values, so a trail byte of a double-byte
    // character is never changed.
    if (c.value >= 'a' && c.value <= 'z') {
      // The byte that holds the letter: the last one of a big-endian unit.
      const bool bigEndian = codePage == kCodePageUtf16Be || codePage == kCodePageUtf32Be;
      text[i + (bigEndian ? c.bytes - 1 : 0)] -= 'a' - 'A';
    }
    i += c.bytes;
  }
}

bool CodePageToUtf16(int codePage, std::string_view text, std::u16string* out) {
  std::string bytes;
  const size_t skip = CodePageUnitBytes(codePage);
  // 0xFD 0xFF is U+FFFD in UTF-16LE; each bad sequence skips one unit of the source page.
  const bool clean = Convert(kWideEncoding, IconvName(codePage), text.data(), text.size(),
                             std::string_view("\xFD\xFF", 2), skip, &bytes);
  out->assign(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out->size(); ++i) {
    (*out)[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return clean;
}

bool Utf16ToCodePage(int codePage, std::u16string_view text, std::string* out) {
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  // The '?' is written in the target page's own units, and each bad sequence skips 2 bytes, one
  // UTF-16 unit.
  return Convert(IconvName(codePage), kWideEncoding, bytes.data(), bytes.size(),
                 AsciiInCodePage(codePage, "?"), 2, out);
}

std::string AsciiInCodePage(int codePage, std::string_view ascii) {
  const size_t unit = CodePageUnitBytes(codePage);
  const bool bigEndian = codePage == kCodePageUtf16Be || codePage == kCodePageUtf32Be;
  std::string out;
  for (char c : ascii) {
    std::string u(unit, '\0');
    // For example '/' becomes 00 00 00 2F in UTF-32BE and 2F 00 in UTF-16LE.
    u[bigEndian ? unit - 1 : 0] = c;
    out += u;
  }
  return out;
}

}  // namespace kit
