#include "game/state/read_json_file.h"

#include <SDL_rwops.h>

#include "kit/file_access.h"

void ReadJsonFile(picojson::value& out, const std::string& path) {
  // The file is read in one piece rather than line by line into a fixed
  // buffer: a line of any length then arrives whole, and a long line cannot
  // cut a text value apart.
  std::string text;
  if (SDL_RWops* file = kit::OpenDataFileRW(path.c_str())) {
    char chunk[4096];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof(chunk))) > 0) text.append(chunk, got);
    SDL_RWclose(file);
  }
  // Text that does not parse whole gives null, never a partly read object.
  out = picojson::value();
  if (!picojson::parse(out, text).empty()) out = picojson::value();
}
