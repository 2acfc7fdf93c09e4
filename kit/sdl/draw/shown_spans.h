// Where each row of a picture shows anything: the columns from its first
// pixel that is not clear (alpha 0) to one past its last. Found once for a
// picture the kit keeps, so that a blend of it starts and ends each row where
// the picture does instead of looking for its clear ends at every draw.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kit {

// Every pixel of a row outside [first, end) is clear; first == end for a row
// clear throughout.
struct ShownSpan {
  int32_t first = 0;
  int32_t end = 0;
};

// The spans of the rows of w x h ARGB8888 pixels, rows `pitch` bytes apart.
std::vector<ShownSpan> FindShownSpans(const uint32_t* pixels, int pitch, int w, int h);
// The same into `spans`, whose room is used again.
void FindShownSpans(const uint32_t* pixels, int pitch, int w, int h,
                    std::vector<ShownSpan>* spans);
// Those of an ARGB8888 surface's rows; none for no surface or another format.
std::vector<ShownSpan> FindShownSpans(const SDL_Surface* surface);
// The first of `spans`, or nullptr when there are none.
inline const ShownSpan* SpansOrNull(const std::vector<ShownSpan>& spans) {
  return spans.empty() ? nullptr : spans.data();
}

// What a blit knows of where its source rows show anything: row y of the
// blit shows nothing outside columns [spans[y].first - x, spans[y].end - x)
// of the rows blitted (the spans being those of a picture whose column x is
// the first one blitted). No spans: nothing is known.
struct KnownSpans {
  const ShownSpan* spans = nullptr;
  int x = 0;
};

}  // namespace kit
