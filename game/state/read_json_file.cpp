#include "game/state/read_json_file.h"

#include <SDL_rwops.h>

#include "kit/file_access.h"

void ReadJsonFile(picojson::value& out, const std::string& path) {
  // The file is read in one piece rather than line by line into a fixed
  // buffer: a line of any length then arrives whole, and a long line cannot
  // cut a text value apart. As with a line read into a character buffer, a
  // line's text ends at its first NUL byte: the rest of that line is dropped,
  // its line end kept.
  std::string text;
  if (SDL_RWops* file = kit::OpenDataFileRW(path.c_str())) {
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
  }
  // Text that does not parse whole gives null, never a partly read object.
  out = picojson::value();
  if (!picojson::parse(out, text).empty()) out = picojson::value();
}
