// One row of a smooth (bilinear) turn of 32-bit pixels, eight destination
// pixels at a time with AVX2: the same pixels, bit for bit, as the scalar
// smooth row of kit/sdl/draw/picture_turn.cpp makes, which uses it instead
// where the processor has AVX2 (see kit/sdl/draw/vector_loops.h).
#pragma once

#include <cstdint>

namespace kit::smooth_turn {

// The picture being turned and how: `pitch` bytes from one row to the next,
// mirrored across (flip_x) and/or up and down (flip_y) before it is turned
// (with the pair of neighbours read one pixel off the exact mirror image,
// see kit/sdl/draw/picture_turn.cpp), the source position moving by
// (step_x, step_y) 16.16 fixed-point units for each destination pixel to the
// right.
struct Source {
  const uint8_t* pixels = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;
  bool flip_x = false;
  bool flip_y = false;
  int step_x = 0;
  int step_y = 0;
};

// Fills the `width` pixels of `row` whose source position, starting at
// (start_x, start_y) for the first and moving by the steps, lies inside the
// picture with a neighbour to the right and below; leaves the others alone.
// Only for a processor with AVX2.
void RowAvx2(const Source& source, int start_x, int start_y, uint32_t* row, int width);

}  // namespace kit::smooth_turn
