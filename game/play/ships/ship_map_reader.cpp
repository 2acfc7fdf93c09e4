// The stage map's text, read token by token through the kit's data files.
#include "game/play/ships/ship_map_reader.h"

#include <cstdint>
#include <string_view>

#include "kit/kit.h"

namespace {

constexpr size_t kMaxTokenChars = 127;

struct Token {
  bool Is(std::string_view text) const { return view() == text; }
  std::string_view view() const { return buffer; }

  char buffer[kMaxTokenChars + 1] = {};
};

// The next white-space-separated token, its first 127 characters; the rest
// of a longer run is passed over. False at the end of the file.
bool ReadToken(int handle, Token& token) {
  if (kit::ScanDataFile(handle, "%127s", token.buffer) != 1) return false;
  if (token.view().size() == kMaxTokenChars) kit::ScanDataFile(handle, "%*[^ \t\n\v\f\r]");
  return true;
}

// A "%d" at the start of `text`: its value and the characters it took; false
// when there is no number or it does not fit in 32 bits.
bool ParseInt32(std::string_view text, int32_t& value, size_t& used) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t firstDigit = i;
  int64_t magnitude = 0;
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return false;
  }
  if (i == firstDigit) return false;
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) return false;
  value = static_cast<int32_t>(signedValue);
  used = i;
  return true;
}

// A block's line count; anything that is not a count gives no lines.
int32_t ParseCount(const Token& token) {
  int32_t count = 0;
  size_t used = 0;
  if (!ParseInt32(token.view(), count, used) || count < 0) return 0;
  return count;
}

// "kind,second"; what does not parse stays 0, so a damaged line is a gap.
void AppendLine(const Token& token, ShipMap& map) {
  int32_t kind = 0;
  int32_t second = 0;
  const std::string_view text = token.view();
  size_t used = 0;
  if (ParseInt32(text, kind, used) && used < text.size() && text[used] == ',') {
    size_t secondUsed = 0;
    if (!ParseInt32(text.substr(used + 1), second, secondUsed)) second = 0;
  }
  map.kinds.push_back(kind);
  map.secondNumbers.push_back(second);
}

}  // namespace

void ReadShipMap(int handle, ShipMap& map) {
  Token token;
  while (ReadToken(handle, token)) {
    if (token.Is("<end>")) return;
    if (!token.Is("<map_start>")) continue;
    if (!ReadToken(handle, token)) return;
    map.count = ParseCount(token);
    // Every token of the block is a line, "<end>" too (a gap): only the end
    // of the file cuts a block short, so a huge count reads no further.
    for (int32_t line = 0; line < map.count; ++line) {
      if (!ReadToken(handle, token)) return;
      AppendLine(token, map);
    }
  }
}
