/*
 * Per row, finds the columns from the first pixel with a nonzero alpha byte to one past the last;
 * every form ends in the in-place scan.
 */
#include "kit/sdl/draw/shown_spans.h"

#include <cstddef>

namespace kit {

std::vector<ShownSpan> FindShownSpans(const uint32_t* pixels, int pitch, int w, int h) {
  std::vector<ShownSpan> spans;
  FindShownSpans(pixels, pitch, w, h, &spans);
  return spans;
}

void FindShownSpans(const uint32_t* pixels, int pitch, int w, int h,
                    std::vector<ShownSpan>* into) {
  std::vector<ShownSpan>& spans = *into;
  // Every entry is written below, so a reused vector keeps no old spans; a negative h gives none.
  spans.resize(h > 0 ? static_cast<size_t>(h) : 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                        static_cast<ptrdiff_t>(y) * pitch);
    int first = 0, end = w;
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    // A wholly clear row leaves first == w (5 for w = 5) and gets the empty span {0, 0}.
    spans[static_cast<size_t>(y)] = first < end ? ShownSpan{first, end} : ShownSpan{};
  }
}

std::vector<ShownSpan> FindShownSpans(const SDL_Surface* surface) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  return FindShownSpans(static_cast<const uint32_t*>(surface->pixels), surface->pitch, surface->w,
                        surface->h);
}

}  // namespace kit
