// The direct blit onto the canvas: the cut to the canvas, then a plain copy
// of the rows, the exact blitters or SDL's surface blit; and the direct fill,
// plain or blended.
#include "kit/sdl/draw/canvas_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kit/sdl/draw/exact_blits.h"
#include "kit/sdl/draw/exact_fills.h"

namespace kit {

namespace {

// The part of a w x h draw at (x, y) that lies on the canvas, and how far
// into the drawn pixels it starts. False when none does. Worked out in 64
// bits, so that a draw near either end of int does not wrap round onto it.
bool OnCanvas(int x, int y, int w, int h, const SDL_Surface& canvas, SDL_Rect* shown, int* skipX,
              int* skipY) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + w, canvas.w);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + h, canvas.h);
  if (left >= right || top >= bottom) return false;
  *shown = SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
  *skipX = static_cast<int>(left - x);
  *skipY = static_cast<int>(top - y);
  return true;
}

// The exact blit of the part `shown` of the canvas from `from`; false where
// the exact blitters do not copy the running SDL's.
bool ExactBlit(const uint8_t* from, int pitch, const SDL_Rect& shown, const TextureState& state,
               SDL_Surface* canvas, KnownSpans known) {
  auto* to = static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(shown.y) * canvas->pitch +
             static_cast<ptrdiff_t>(shown.x) * 4;
  return exact_blits::BlitArgb8888(from, pitch, to, canvas->pitch, shown.w, shown.h, state.blend,
                                   exact_blits::Modulation{state.r, state.g, state.b, state.a},
                                   known);
}

void CopyRows(const uint8_t* from, int pitch, const SDL_Rect& shown, SDL_Surface* canvas) {
  auto* to = static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(shown.y) * canvas->pitch +
             static_cast<ptrdiff_t>(shown.x) * 4;
  const size_t bytes = static_cast<size_t>(shown.w) * 4;
  for (int y = 0; y < shown.h; ++y, from += pitch, to += canvas->pitch) {
    std::memcpy(to, from, bytes);
  }
}

}  // namespace

bool CopiesAsItIs(const TextureState& state) {
  return state.blend == SDL_BLENDMODE_NONE && state.r == 255 && state.g == 255 && state.b == 255 &&
         state.a == 255;
}

int BlitOntoCanvas(SDL_Surface* picture, const SDL_Rect& cell, int x, int y,
                   const TextureState& state, SDL_Surface* canvas, const ShownSpan* spans) {
  if (!picture || !canvas) return -1;
  if (cell.x < 0 || cell.y < 0 || cell.w > picture->w - cell.x || cell.h > picture->h - cell.y) {
    return -1;
  }
  SDL_Rect shown;
  int skipX = 0, skipY = 0;
  if (!OnCanvas(x, y, cell.w, cell.h, *canvas, &shown, &skipX, &skipY)) return 0;
  SDL_Rect from{cell.x + skipX, cell.y + skipY, shown.w, shown.h};
  const auto* pixels = static_cast<const uint8_t*>(picture->pixels) +
                       static_cast<ptrdiff_t>(from.y) * picture->pitch +
                       static_cast<ptrdiff_t>(from.x) * 4;
  if (CopiesAsItIs(state)) {
    CopyRows(pixels, picture->pitch, shown, canvas);
    return 0;
  }
  const KnownSpans known{spans ? spans + from.y : nullptr, from.x};
  if (ExactBlit(pixels, picture->pitch, shown, state, canvas, known)) return 0;
  // The renderer sets the texture's state on its surface before each copy;
  // a value that only changes keeps the blitter SDL chose for the surface.
  SDL_SetSurfaceColorMod(picture, state.r, state.g, state.b);
  SDL_SetSurfaceAlphaMod(picture, state.a);
  SDL_SetSurfaceBlendMode(picture, state.blend);
  return SDL_BlitSurface(picture, &from, canvas, &shown) == 0 ? 0 : -1;
}

int BlitPixelsOntoCanvas(const uint32_t* pixels, int pitch, int w, int h, int x, int y,
                         const TextureState& state, SDL_Surface* canvas, const ShownSpan* spans) {
  if (!pixels || !canvas || w < 0 || h < 0) return -1;
  SDL_Rect shown;
  int skipX = 0, skipY = 0;
  if (!OnCanvas(x, y, w, h, *canvas, &shown, &skipX, &skipY)) return 0;
  const auto* from = reinterpret_cast<const uint8_t*>(pixels) +
                     static_cast<ptrdiff_t>(skipY) * pitch + static_cast<ptrdiff_t>(skipX) * 4;
  const KnownSpans known{spans ? spans + skipY : nullptr, skipX};
  return ExactBlit(from, pitch, shown, state, canvas, known) ? 0 : -1;
}

bool FillOntoCanvas(const SDL_Rect& rect, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b, Uint8 a,
                    SDL_Surface* canvas) {
  if (!canvas || rect.w <= 0 || rect.h <= 0) return false;
  // A rectangle wholly off the canvas leaves `shown` empty: nothing to fill.
  SDL_Rect shown{0, 0, 0, 0};
  int skipX = 0, skipY = 0;
  OnCanvas(rect.x, rect.y, rect.w, rect.h, *canvas, &shown, &skipX, &skipY);
  auto* to = static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(shown.y) * canvas->pitch +
             static_cast<ptrdiff_t>(shown.x) * 4;
  if (mode == SDL_BLENDMODE_NONE) {
    // The colour as it is, alpha included (SDL maps it with SDL_MapRGBA).
    // Ordinary stores, where SDL's fill streams past the caches: the draws
    // that follow in the frame read these pixels back.
    const uint32_t pixel = uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    for (int y = 0; y < shown.h; ++y, to += canvas->pitch) {
      std::fill_n(reinterpret_cast<uint32_t*>(to), shown.w, pixel);
    }
    return true;
  }
  return exact_fills::BlendFillArgb8888(to, canvas->pitch, shown.w, shown.h, mode, r, g, b, a);
}

}  // namespace kit
