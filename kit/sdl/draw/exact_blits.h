// Upright blits of ARGB8888 pixels onto ARGB8888 pixels, alpha blended or
// additive, optionally with a colour and alpha modulation, that give exactly
// the pixels SDL 2.26's SDL_BlitSurface gives for the same surfaces, only
// faster (loops the compiler vectorises, with an AVX2 version where the
// processor has it).
//
// SDL picks one of two arithmetics for these cases on x86-64, and each kernel
// here gives the pixels of the one SDL picks:
//   blend, no modulation      its per-pixel alpha blitter of 32-bit pixels
//                             (shifts by 8, MMX on x86-64)
//   blend, with a modulation  its generated ARGB8888 blitters (divisions
//   add, with or without one  by 255, rounded down)
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/draw/shown_spans.h"
#include "kit/sdl/draw/vector_loops.h"

namespace kit::exact_blits {

// SDL's colour and alpha modulation of the source; 255 everywhere is none.
struct Modulation {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
};

// Blends `width` x `height` pixels of `src` (rows `src_pitch` bytes apart)
// onto `dst` (rows `dst_pitch` bytes apart) as SDL_BlitSurface would with
// `mode` and `mod`. The caller has clipped the rectangle to both pictures,
// which do not overlap and hold 4-byte aligned pixels. Returns false,
// touching nothing, for a case it does not copy: a blend mode other than
// SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD, or an SDL whose blitters these
// are not (other than 2.26 on x86-64). Nothing to do for an empty rectangle.
// Clear pixels at either end of a row are left out (they leave the
// destination as it is); `known` says where to start looking for them.
bool BlitArgb8888(const void* src, int src_pitch, void* dst, int dst_pitch, int width,
                  int height, SDL_BlendMode mode, Modulation mod, KnownSpans known = {},
                  vector_loops::Loops loops = vector_loops::Loops::kBest);

}  // namespace kit::exact_blits
