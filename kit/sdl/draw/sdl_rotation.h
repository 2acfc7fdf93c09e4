/*
  Simple DirectMedia Layer
  Copyright (C) 1997-2023 Sam Lantinga <slouken@libsdl.org>

  This software is provided 'as-is', without any express or implied
  warranty.  In no event will the authors be held liable for any damages
  arising from the use of this software.

  Permission is granted to anyone to use this software for any purpose,
  including commercial applications, and to alter it and redistribute it
  freely, subject to the following restrictions:

  1. The origin of this software must not be misrepresented; you must not
     claim that you wrote the original software. If you use this software
     in a product, an acknowledgment in the product documentation would be
     appreciated but is not required.
  2. Altered source versions must be plainly marked as such, and must not be
     misrepresented as being the original software.
  3. This notice may not be removed or altered from any source distribution.
*/

// SDL 2.26's software rotation (its src/render/software/SDL_rotate.h and
// SDL_rotate.c, which SDL keeps internal), kept here so that a turned picture
// can be built once and drawn again, with exactly the pixels SDL's software
// renderer makes for each turned draw. This is an altered version: only the
// 32-bit path without a colour key is kept (the one the software renderer
// takes for ARGB8888 pictures drawn with alpha or additive blending), and it
// works on plain pixel buffers instead of surfaces.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/draw/shown_spans.h"
#include "kit/sdl/draw/vector_loops.h"

namespace kit::sdl_rotation {

// 32-bit pixels, `pitch` bytes from one row to the next.
struct Pixels32 {
  uint8_t* pixels = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;
};

// Whether these functions give the pixels of the SDL the program runs with:
// SDL 2.26 on x86-64, whose baseline has no fused multiply-add, so that SDL's
// build rounds as this one (built without contraction) does. Elsewhere
// turned pictures are left to SDL.
bool MatchesLinkedSdl();

// SDLgfx_rotozoomSurfaceSizeTrig: the box (relative to the unturned
// picture's top-left corner) that a width x height picture turned by
// `degrees` (clockwise) about `center` covers, and the cosine and sine the
// turn uses.
void TurnedSizeTrig(int width, int height, double degrees, const SDL_FPoint* center,
                    SDL_Rect* rect_dest, double* cangle, double* sangle);

// SDLgfx_rotateSurface for a 32-bit source with an alpha channel and no
// colour key: fills `dst` (rect_dest->w x rect_dest->h, all zero beforehand)
// with `src` turned, smoothly (bilinear) when `smooth` is set. The smooth
// turn has an AVX2 version, which `loops` can turn off (the pixels are the
// same either way).
void RotatePixels(const Pixels32& src, const Pixels32& dst, double degrees, int smooth,
                  int flipx, int flipy, const SDL_Rect* rect_dest, double cangle, double sangle,
                  const SDL_FPoint* center,
                  vector_loops::Loops loops = vector_loops::Loops::kBest);

// Not SDL's: the part `part` (inside rect_dest's w x h) of what RotatePixels
// makes, into `dst` (part.w x part.h, which need not be zero beforehand),
// with the span of each of its rows outside which it is clear in `spans`
// (part.h of them); pixels outside the spans are left as they are. False,
// making nothing, for a turn by a whole number of quarters (RotatePixels
// copies those without turning) or a part outside the box.
bool RotatePart(const Pixels32& src, const Pixels32& dst, double degrees, int smooth, int flipx,
                int flipy, const SDL_Rect* rect_dest, double cangle, double sangle,
                const SDL_FPoint* center, const SDL_Rect& part, ShownSpan* spans,
                vector_loops::Loops loops = vector_loops::Loops::kBest);

}  // namespace kit::sdl_rotation
