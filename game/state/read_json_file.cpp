#include "game/state/read_json_file.h"

#include <SDL_rwops.h>

#include <stdexcept>

#include "kit/file_access.h"

namespace {

// Whether objects and arrays nest deeper than kMaxJsonNesting anywhere in
// the text. Brackets inside strings do not count; the text need not be
// valid JSON (the parser judges that afterwards).
bool NestsTooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonNesting) return true;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::string ParseJsonText(picojson::value& out, const std::string& text) {
  out = picojson::value();
  if (NestsTooDeep(text)) {
    return "objects or arrays nested deeper than " + std::to_string(kMaxJsonNesting);
  }
  std::string error;
  try {
    error = picojson::parse(out, text);
  } catch (const std::overflow_error&) {
    // The parser refuses a number beyond the range of a double this way.
    error = "a number too large for a double";
  }
  // Text that does not parse whole gives null, never a partly read object.
  if (!error.empty()) out = picojson::value();
  return error;
}

std::string ReadJsonFile(picojson::value& out, const std::string& path) {
  out = picojson::value();
  SDL_RWops* file = kit::OpenDataFileRW(path.c_str());
  if (!file) return "the file cannot be opened";
  // The file is read in one piece rather than line by line into a fixed
  // buffer: a line of any length then arrives whole, and a long line cannot
  // cut a text value apart. As with a line read into a character buffer, a
  // line's text ends at its first NUL byte: the rest of that line is dropped,
  // its line end kept.
  std::string text;
  char chunk[4096];
  size_t got = 0;
  bool dropping = false;
  while ((got = SDL_RWread(file, chunk, 1, sizeof(chunk))) > 0) {
    for (size_t i = 0; i < got; ++i) {
      if (chunk[i] == '\n') {
        dropping = false;
      } else if (chunk[i] == '\0') {
        dropping = true;
      }
      if (!dropping) text.push_back(chunk[i]);
    }
  }
  SDL_RWclose(file);
  return ParseJsonText(out, text);
}
