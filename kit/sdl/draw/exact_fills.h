// Blended fills of a rectangle of ARGB8888 pixels with one colour that give
// exactly the pixels SDL 2.26's SDL_RenderFillRect gives on a software
// renderer drawing into an ARGB8888 surface, only faster: loops the compiler vectorises, with an
// AVX2 version where the processor has it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/draw/vector_loops.h"

namespace kit::exact_fills {

// Fills `width` x `height` pixels of `dst` (rows `pitch` bytes apart, 4-byte
// aligned pixels) with the draw colour (r, g, b, a) in `mode`, as the
// software renderer does for a rectangle that it has already cut to the
// surface. Returns false, touching nothing, for a case it does not copy: a
// blend mode other than SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD, or an SDL
// whose fills these are not (other than 2.26 on x86-64). Nothing to do for
// an empty rectangle.
bool BlendFillArgb8888(void* dst, int pitch, int width, int height, SDL_BlendMode mode, uint8_t r,
                       uint8_t g, uint8_t b, uint8_t a,
                       vector_loops::Loops loops = vector_loops::Loops::kBest);

}  // namespace kit::exact_fills
