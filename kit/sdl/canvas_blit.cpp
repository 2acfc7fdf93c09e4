#include "kit/sdl/canvas_blit.h"

namespace kit {

int BlitOntoCanvas(SDL_Surface* picture, const SDL_Rect& cell, int x, int y,
                   const TextureState& state, SDL_Surface* canvas) {
  if (!picture || !canvas) return -1;
  if (cell.x < 0 || cell.y < 0 || cell.w > picture->w - cell.x || cell.h > picture->h - cell.y) {
    return -1;
  }
  const SDL_Rect drawn{x, y, cell.w, cell.h};
  const SDL_Rect whole{0, 0, canvas->w, canvas->h};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&drawn, &whole, &shown)) return 0;
  SDL_Rect from{cell.x + (shown.x - x), cell.y + (shown.y - y), shown.w, shown.h};
  // The renderer sets the texture's state on its surface before each copy;
  // a value that only changes keeps the blitter SDL chose for the surface.
  SDL_SetSurfaceColorMod(picture, state.r, state.g, state.b);
  SDL_SetSurfaceAlphaMod(picture, state.a);
  SDL_SetSurfaceBlendMode(picture, state.blend);
  return SDL_BlitSurface(picture, &from, canvas, &shown) == 0 ? 0 : -1;
}

}  // namespace kit
