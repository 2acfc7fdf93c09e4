// A part of a smoothly scaled picture: the pixels SDL 2.26's
// SDL_SoftStretchLinear gives for a rectangle of its output, made without
// the rest. SDL's software renderer scales the whole picture before it clips
// it to the screen; a picture scaled large and mostly off the screen is made
// here only where the screen shows it, to the same pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/draw/vector_loops.h"

namespace kit {

class LinearStretch {
 public:
  // Where each column of the window reads: the pair of source columns (from
  // the first the window reads), and the weights of the left (low 16 bits)
  // and the right one (high), 0..128 each.
  struct Column {
    int32_t pair = 0;
    int32_t weights = 0;
  };
  // Makes the part `window` (inside a dst_w x dst_h picture) of
  // SDL_SoftStretchLinear(src, &cell, target, &{0, 0, dst_w, dst_h}) into
  // `out` (window.w x window.h pixels, rows `out_pitch` bytes apart), `src`
  // being ARGB8888 and `cell` inside it. False, making nothing, where the
  // running SDL's scaling is not the one copied here (other than 2.26 on
  // x86-64), for a cell narrower or lower than two pixels, or for sizes SDL
  // refuses to scale.
  // `loops` chooses the baseline or the best version of the column loop.
  bool Stretch(const SDL_Surface& src, const SDL_Rect& cell, int dst_w, int dst_h,
               const SDL_Rect& window, uint32_t* out, int out_pitch,
               vector_loops::Loops loops = vector_loops::Loops::kBest);

 private:
  std::vector<Column> columns_;
  // The two source rows a row of the window reads, blended into 16-bit
  // channels, eight to a pair of neighbouring columns.
  std::vector<int16_t> blended_;
};

}  // namespace kit
