// Pictures of 32-bit pixels turned by any angle about a point, mirrored or
// not, mixed smoothly from four neighbours or taken from the nearest pixel:
// the turned picture that SDL 2.26's software renderer makes for a turned
// draw before it blits it, pixel for pixel (where kit/sdl/draw/linked_sdl.h
// says the running SDL is that one). Also a part of such a picture alone,
// row by row only where the picture can land, for a draw the screen shows
// only part of.
//
// The turn walks the destination: each destination pixel's centre is turned
// back into the source in 16.16 fixed point, and the pixel is made from the
// source pixels found there, or left as it was where there are none. A turn
// by a whole number of quarters is a plain copy instead.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/sdl/draw/shown_spans.h"
#include "kit/sdl/draw/vector_loops.h"

namespace kit::picture_turn {

// Pixels of 4 bytes, `w` x `h` of them, rows `pitch` bytes apart (a
// multiple of 4) from the first byte `pixels`.
struct PixelGrid {
  uint8_t* pixels = nullptr;
  int w = 0;
  int h = 0;
  int pitch = 0;
};

// One turn of a w x h picture, as PlanTurn works it out.
struct TurnPlan {
  // The angle (clockwise on the screen, y growing downwards) and the point
  // turned about, in picture pixels from its top-left corner.
  double degrees = 0.0;
  SDL_FPoint centre{};
  // The rectangle the turned picture fills; x and y are where its top-left
  // corner lands from the unturned picture's top-left corner. The turned
  // picture is box.w x box.h pixels.
  SDL_Rect box{};
  // What one destination pixel to the right moves by in the source: the
  // angle's cosine and its sine negated (the walk goes from the destination
  // back to the source). Exact 0 and +-1 for a whole number of quarters.
  double cosine = 0.0;
  double sine = 0.0;
  bool smooth = true;     // mixed from four neighbours, or the nearest pixel
  bool mirror_x = false;  // the source mirrored left to right first
  bool mirror_y = false;  // the source mirrored top to bottom first
};

// The turn of a w x h picture by `degrees` about `centre`: the box it fills
// and the steps of its walk.
TurnPlan PlanTurn(int w, int h, double degrees, SDL_FPoint centre, bool smooth, bool mirror_x,
                  bool mirror_y);

// Turns `from` (the w x h picture `plan` was made for) into `to`, which is
// plan.box.w x plan.box.h pixels. Pixels the turned picture does not reach
// are left as they are: clear `to` first. `loops` chooses the baseline or
// the best version of the smooth rows.
void TurnPicture(const PixelGrid& from, const PixelGrid& to, const TurnPlan& plan,
                 vector_loops::Loops loops = vector_loops::Loops::kBest);

// Turns only the rectangle `part` of plan.box (from the box's top-left) into
// `to`, which is part.w x part.h pixels: row y of `to` gets the pixels
// TurnPicture puts in row part.y + y of the box from column part.x on, but
// only inside spans[y] (part.h spans), which it zeroes first and outside
// which the turned picture is clear; pixels outside the spans are left as
// they are. False, making nothing, for a turn by a whole number of quarters
// (made whole, it is a plain copy), for a part not inside the box, for a
// `to` of another size than the part and for no spans.
bool TurnPartOfPicture(const PixelGrid& from, const PixelGrid& to, const TurnPlan& plan,
                       const SDL_Rect& part, ShownSpan* spans,
                       vector_loops::Loops loops = vector_loops::Loops::kBest);

}  // namespace kit::picture_turn
