// The direct blit of kept pixels onto the kit's screen surface (the canvas
// it draws into on SDL's software renderer): the blended copy of an upright,
// unscaled picture, made without the renderer, with the exact blitters of
// kit/sdl/draw/exact_blits.h where they copy the running SDL's, else with SDL's
// own surface blit; and the blended fill of a rectangle with one colour,
// with the exact fills of kit/sdl/draw/exact_fills.h.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/draw/shown_spans.h"
#include "kit/sdl/draw/texture_pixels.h"

namespace kit {

// Whether the state blends (alpha or add), the blends the direct blits copy.
inline bool Blends(const TextureState& state) {
  return state.blend == SDL_BLENDMODE_BLEND || state.blend == SDL_BLENDMODE_ADD;
}

// Whether SDL copies pixels in this state as they are: unblended and
// unmodulated, its blit is a plain copy of the rows.
bool CopiesAsItIs(const TextureState& state);

// Blends `cell` of `picture` onto `canvas` with its top-left corner at
// (x, y), unscaled, in the blend mode and with the colour and alpha
// modulation of `state` (its scale mode is not used): the pixels SDL's
// software renderer gives for SDL_RenderCopy of a texture that holds the
// same pixels in that state, with the same rectangles (unblended and
// unmodulated, a copy of the rows as they are). Both surfaces are
// ARGB8888; the cell must lie wholly inside the picture (SDL would scale
// what is left of one that does not). The part of the draw off the canvas
// is cut off here. `spans`, when given, are the shown spans of every row of
// the picture. Returns 0, or -1 when the blit fails.
int BlitOntoCanvas(SDL_Surface* picture, const SDL_Rect& cell, int x, int y,
                   const TextureState& state, SDL_Surface* canvas,
                   const ShownSpan* spans = nullptr);

// The same for w x h ARGB8888 pixels, rows `pitch` bytes apart, that have no
// surface (`spans`, when given, of each of the h rows): -1 where the exact
// blitters do not copy the running SDL's.
int BlitPixelsOntoCanvas(const uint32_t* pixels, int pitch, int w, int h, int x, int y,
                         const TextureState& state, SDL_Surface* canvas,
                         const ShownSpan* spans = nullptr);

// Fills the part of `rect` that lies on `canvas` with the colour (r, g, b)
// at alpha `a`, unblended or blended in `mode` (alpha or add): the pixels
// SDL's software renderer gives for SDL_RenderFillRect with that draw colour
// and blend mode.
// Returns false, touching nothing, where the exact fills do not copy the
// running SDL's, and for an empty rectangle (which SDL widens to a pixel).
bool FillOntoCanvas(const SDL_Rect& rect, SDL_BlendMode mode, Uint8 r, Uint8 g, Uint8 b, Uint8 a,
                    SDL_Surface* canvas);

}  // namespace kit
