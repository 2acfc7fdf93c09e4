// The turn of kit/sdl/draw/picture_turn.h: the box, the walk from each
// destination pixel back into the source (smooth or nearest, each row
// scalar or with AVX2), the plain copy of a quarter turn, and the part with
// its row spans.
//
// Every rounding below is the one SDL 2.26's renderer makes, so that the
// pixels match it: the doubles are computed in the order written, with no
// fused multiply-add (the build has -ffp-contract=off), and the walk itself
// runs on 32-bit 16.16 integers that wrap.
#include "kit/sdl/draw/picture_turn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "kit/sdl/draw/smooth_turn_avx2.h"

namespace kit::picture_turn {
namespace {

// The double nearest pi divided by 180, formed before it multiplies the
// angle: degrees * pi / 180 would round differently.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// One pixel in 16.16 fixed point, and half of one.
constexpr double kFixedOne = 65536.0;
constexpr double kFixedHalf = 32768.0;
constexpr int kFractionBits = 16;
constexpr int32_t kFractionMask = 0xFFFF;
// The part turn narrows its rows to where the source position lies within
// this many pixels of the picture; no pixel further out is ever drawn.
constexpr int64_t kNarrowMargin = 2 * 65536;

// The number of quarter turns in 0..3 when `degrees` divided by 90 comes out
// a whole number (in doubles: an angle a hair off a quarter can), else -1.
int WholeQuarters(double degrees) {
  const double quarters = degrees / 90.0;
  // Beyond an int's range (never for the callers, who keep |degrees| under
  // 1e9) the conversion would be undefined; no such angle is a quarter.
  if (!(std::fabs(quarters) < 2147483648.0)) return -1;
  const int whole = static_cast<int>(quarters);
  if (static_cast<double>(whole) != quarters) return -1;
  const int turns = whole % 4;
  return turns < 0 ? turns + 4 : turns;
}

uint32_t LoadPixel(const uint8_t* at) {
  uint32_t pixel;
  std::memcpy(&pixel, at, 4);
  return pixel;
}

uint32_t* DestinationRow(const PixelGrid& to, int y) {
  return reinterpret_cast<uint32_t*>(to.pixels + static_cast<ptrdiff_t>(y) * to.pitch);
}

// --- The quarter turn: a plain copy ---------------------------------------

// Writes every pixel of `to` (the source's size, its sides swapped for an
// odd number of quarters). The source is mirrored first and then turned
// clockwise by `quarters` quarters: with F the mirrored source, destination
// pixel (x, y) is F(x, y), F(y, h-1-x), F(w-1-x, h-1-y) or F(w-1-y, x) (as
// column, row) for 0, 1, 2 or 3 quarters.
void TurnByQuarters(const PixelGrid& from, const PixelGrid& to, int quarters, bool mirror_x,
                    bool mirror_y) {
  const bool sideways = quarters % 2 == 1;
  const int out_w = std::min(to.w, sideways ? from.h : from.w);
  const int out_h = std::min(to.h, sideways ? from.w : from.h);
  for (int y = 0; y < out_h; ++y) {
    // The pixel of F that the row's first pixel copies, and how far along F
    // each next pixel of the row is.
    int column = 0, row = 0, column_step = 0, row_step = 0;
    switch (quarters) {
      case 0:
        column = 0, row = y, column_step = 1;
        break;
      case 1:
        column = y, row = from.h - 1, row_step = -1;
        break;
      case 2:
        column = from.w - 1, row = from.h - 1 - y, column_step = -1;
        break;
      default:
        column = from.w - 1 - y, row = 0, row_step = 1;
        break;
    }
    if (mirror_x) column = from.w - 1 - column, column_step = -column_step;
    if (mirror_y) row = from.h - 1 - row, row_step = -row_step;
    const uint8_t* in =
        from.pixels + static_cast<ptrdiff_t>(row) * from.pitch + static_cast<ptrdiff_t>(column) * 4;
    const ptrdiff_t step = static_cast<ptrdiff_t>(row_step) * from.pitch + column_step * 4;
    uint8_t* out = to.pixels + static_cast<ptrdiff_t>(y) * to.pitch;
    if (step == 4) {
      std::memcpy(out, in, static_cast<size_t>(out_w) * 4);
    } else {
      for (int x = 0; x < out_w; ++x) std::memcpy(out + x * 4, in + x * step, 4);
    }
  }
}

// --- The walk -------------------------------------------------------------

// The 16.16 steps of the walk (the cosine and the negated sine times 65536)
// and the centre, each truncated toward zero.
struct Walk {
  smooth_turn::Source source;  // the picture, its mirroring and the steps
  int32_t centre_x = 0;
  int32_t centre_y = 0;
};

Walk StartWalk(const PixelGrid& from, const TurnPlan& plan) {
  Walk walk;
  walk.source = {from.pixels,
                 from.w,
                 from.h,
                 from.pitch,
                 plan.mirror_x,
                 plan.mirror_y,
                 static_cast<int>(plan.cosine * kFixedOne),
                 static_cast<int>(plan.sine * kFixedOne)};
  walk.centre_x = static_cast<int32_t>(static_cast<double>(plan.centre.x) * kFixedOne);
  walk.centre_y = static_cast<int32_t>(static_cast<double>(plan.centre.y) * kFixedOne);
  return walk;
}

// The source position (16.16) of the first pixel of box row `row`: that
// pixel's centre, taken from the turn's centre and turned back by the
// truncated integer steps (not by the exact sine and cosine), plus the
// fixed-point centre, less half a pixel (so that the whole part names the
// left or upper neighbour), then truncated toward zero (not floored: it
// differs for a negative sum). Each next pixel of the row is one step
// further, added in wrapping 32-bit integers.
void RowStart(const TurnPlan& plan, const Walk& walk, int row, int32_t* x, int32_t* y) {
  const double across =
      (static_cast<double>(plan.box.x) + 0.5) - static_cast<double>(plan.centre.x);
  const double down =
      (static_cast<double>(plan.box.y + row) + 0.5) - static_cast<double>(plan.centre.y);
  const double step_x = walk.source.step_x;
  const double step_y = walk.source.step_y;
  *x = static_cast<int32_t>(((step_x * across - step_y * down) + walk.centre_x) - kFixedHalf);
  *y = static_cast<int32_t>(((step_y * across + step_x * down) + walk.centre_y) - kFixedHalf);
}

// One byte of the smooth mix: `from` moved toward `to` by `fraction`/65536
// of the way, the product shifted down (rounding toward minus infinity).
inline int Toward(int from, int to, int fraction) {
  return from + (((to - from) * fraction) >> kFractionBits);
}

// Byte kShift/8 of the mix of four pixels: across the top pair and the
// bottom pair by `fx`, then from top to bottom by `fy`. Each result lies
// between its inputs, so it stays a byte.
template <int kShift>
inline uint32_t MixByte(uint32_t top_left, uint32_t top_right, uint32_t bottom_left,
                        uint32_t bottom_right, int fx, int fy) {
  const int top = Toward(static_cast<int>(top_left >> kShift & 0xFF),
                         static_cast<int>(top_right >> kShift & 0xFF), fx);
  const int bottom = Toward(static_cast<int>(bottom_left >> kShift & 0xFF),
                            static_cast<int>(bottom_right >> kShift & 0xFF), fx);
  return static_cast<uint32_t>(Toward(top, bottom, fy)) << kShift;
}

// The four bytes of a pixel mixed alike and apart, whatever channel each
// holds.
inline uint32_t Mix(uint32_t top_left, uint32_t top_right, uint32_t bottom_left,
                    uint32_t bottom_right, int fx, int fy) {
  return MixByte<0>(top_left, top_right, bottom_left, bottom_right, fx, fy) |
         MixByte<8>(top_left, top_right, bottom_left, bottom_right, fx, fy) |
         MixByte<16>(top_left, top_right, bottom_left, bottom_right, fx, fy) |
         MixByte<24>(top_left, top_right, bottom_left, bottom_right, fx, fy);
}

// A row of smooth pixels. The whole part of the position picks a pair of
// columns and a pair of rows; a pixel is made only where both pairs lie
// inside the picture (no blend with the outside at the edges). Mirrored
// across, the pair read is (w-1-u, w-u) with the right one of them weighted
// as "left", which lands one pixel off the exact mirror image; likewise up
// and down. The fractions are never mirrored.
template <bool kMirrorX, bool kMirrorY>
void SmoothRow(const smooth_turn::Source& source, int start_x, int start_y, uint32_t* row,
               int width) {
  // Locals, so that the stores to `row` cannot be taken to change them.
  const uint8_t* const pixels = source.pixels;
  const int w = source.w;
  const int h = source.h;
  const ptrdiff_t pitch = source.pitch;
  const ptrdiff_t next_row = source.pitch / 4 * 4;
  auto x = static_cast<uint32_t>(start_x);
  auto y = static_cast<uint32_t>(start_y);
  const auto step_x = static_cast<uint32_t>(source.step_x);
  const auto step_y = static_cast<uint32_t>(source.step_y);
  for (int i = 0; i < width; ++i, x += step_x, y += step_y) {
    const auto at_x = static_cast<int32_t>(x);
    const auto at_y = static_cast<int32_t>(y);
    const int u = at_x >> kFractionBits;
    const int v = at_y >> kFractionBits;
    // The lower-numbered column and row of the pairs read.
    const int column = kMirrorX ? w - 1 - u : u;
    const int line = kMirrorY ? h - 1 - v : v;
    if (column < 0 || column > w - 2 || line < 0 || line > h - 2) continue;
    const uint8_t* const upper = pixels + line * pitch + column * 4;
    const uint8_t* const lower = upper + next_row;
    const uint8_t* const top = kMirrorY ? lower : upper;
    const uint8_t* const bottom = kMirrorY ? upper : lower;
    constexpr int kLeft = kMirrorX ? 4 : 0;
    constexpr int kRight = kMirrorX ? 0 : 4;
    row[i] = Mix(LoadPixel(top + kLeft), LoadPixel(top + kRight), LoadPixel(bottom + kLeft),
                 LoadPixel(bottom + kRight), at_x & kFractionMask, at_y & kFractionMask);
  }
}

// A row of nearest pixels: the pixel the position's whole part falls in
// (no rounding to the nearest: the half pixel was taken off at the start),
// if that lies inside the picture, read from the mirrored place.
template <bool kMirrorX, bool kMirrorY>
void NearestRow(const smooth_turn::Source& source, int start_x, int start_y, uint32_t* row,
                int width) {
  const uint8_t* const pixels = source.pixels;
  const int w = source.w;
  const int h = source.h;
  const ptrdiff_t pitch = source.pitch;
  auto x = static_cast<uint32_t>(start_x);
  auto y = static_cast<uint32_t>(start_y);
  const auto step_x = static_cast<uint32_t>(source.step_x);
  const auto step_y = static_cast<uint32_t>(source.step_y);
  for (int i = 0; i < width; ++i, x += step_x, y += step_y) {
    const int u = static_cast<int32_t>(x) >> kFractionBits;
    const int v = static_cast<int32_t>(y) >> kFractionBits;
    if (u < 0 || u >= w || v < 0 || v >= h) continue;
    const int column = kMirrorX ? w - 1 - u : u;
    const int line = kMirrorY ? h - 1 - v : v;
    row[i] = LoadPixel(pixels + line * pitch + column * 4);
  }
}

using RowMaker = void (*)(const smooth_turn::Source&, int, int, uint32_t*, int);

RowMaker ChooseRows(const TurnPlan& plan, vector_loops::Loops loops) {
  if (plan.smooth && vector_loops::UseAvx2(loops)) return smooth_turn::RowAvx2;
  static constexpr RowMaker kSmooth[] = {SmoothRow<false, false>, SmoothRow<true, false>,
                                         SmoothRow<false, true>, SmoothRow<true, true>};
  static constexpr RowMaker kNearest[] = {NearestRow<false, false>, NearestRow<true, false>,
                                          NearestRow<false, true>, NearestRow<true, true>};
  const int mirrors = (plan.mirror_x ? 1 : 0) + (plan.mirror_y ? 2 : 0);
  return plan.smooth ? kSmooth[mirrors] : kNearest[mirrors];
}

// Narrows [*first, *end) to the pixels i whose position along one axis,
// `at` + i * `step` (16.16), lies within kNarrowMargin of the picture's
// `size` pixels; the bounds are widened a little past where that changes so
// that no rounding of the division cuts a pixel that is drawn.
void NarrowToPicture(int64_t at, int step, int size, int* first, int* end) {
  const int64_t lowest = -kNarrowMargin;
  const int64_t highest = int64_t{size} * 65536 + kNarrowMargin;
  if (step == 0) {
    if (at < lowest || at > highest) *end = *first;
    return;
  }
  double enters = static_cast<double>(lowest - at) / step;
  double leaves = static_cast<double>(highest - at) / step;
  if (step < 0) std::swap(enters, leaves);
  *first = static_cast<int>(
      std::clamp(std::floor(enters) - 1.0, static_cast<double>(*first), static_cast<double>(*end)));
  *end = static_cast<int>(
      std::clamp(std::ceil(leaves) + 2.0, static_cast<double>(*first), static_cast<double>(*end)));
}

// Of the `width` pixels of box row `box_row` from column `box_column` on,
// those [first, end) (from `box_column`) where the picture can land, and the
// source position of the first of them.
struct RowPart {
  int first = 0;
  int end = 0;
  int32_t start_x = 0;
  int32_t start_y = 0;
};

RowPart RowWherePictureLands(const TurnPlan& plan, const Walk& walk, int box_row, int box_column,
                             int width) {
  int32_t row_x = 0, row_y = 0;
  RowStart(plan, walk, box_row, &row_x, &row_y);
  // Positions in 64 bits here; the walk's 32-bit adds reach the same values
  // modulo 2^32.
  const int64_t step_x = walk.source.step_x;
  const int64_t step_y = walk.source.step_y;
  const int64_t at_x = row_x + box_column * step_x;
  const int64_t at_y = row_y + box_column * step_y;
  RowPart row;
  row.end = width;
  NarrowToPicture(at_x, walk.source.step_x, walk.source.w, &row.first, &row.end);
  NarrowToPicture(at_y, walk.source.step_y, walk.source.h, &row.first, &row.end);
  row.start_x = static_cast<int32_t>(at_x + row.first * step_x);
  row.start_y = static_cast<int32_t>(at_y + row.first * step_y);
  return row;
}

}  // namespace

TurnPlan PlanTurn(int w, int h, double degrees, SDL_FPoint centre, bool smooth, bool mirror_x,
                  bool mirror_y) {
  TurnPlan plan;
  plan.degrees = degrees;
  plan.centre = centre;
  plan.smooth = smooth;
  plan.mirror_x = mirror_x;
  plan.mirror_y = mirror_y;

  // SDL's own sine and cosine: those of the C library it calls.
  const double radians = degrees * kRadiansPerDegree;
  const double sine = SDL_sin(radians);
  const double cosine = SDL_cos(radians);

  // The box holds the centres of the four corner pixels turned about the
  // centre (not the picture's outer corners), rounded outwards to whole
  // pixels. It may come out empty.
  const double cx = centre.x;
  const double cy = centre.y;
  const double columns[2] = {0.0 + 0.5, static_cast<double>(w) - 0.5};
  const double rows[2] = {0.0 + 0.5, static_cast<double>(h) - 0.5};
  double least_x = 0, most_x = 0, least_y = 0, most_y = 0;
  bool first = true;
  for (const double row : rows) {
    for (const double column : columns) {
      const double across = column - cx;
      const double down = row - cy;
      const double x = (cosine * across - sine * down) + cx;
      const double y = (sine * across + cosine * down) + cy;
      least_x = first ? x : std::min(least_x, x);
      most_x = first ? x : std::max(most_x, x);
      least_y = first ? y : std::min(least_y, y);
      most_y = first ? y : std::max(most_y, y);
      first = false;
    }
  }
  plan.box.x = static_cast<int>(std::floor(least_x));
  plan.box.y = static_cast<int>(std::floor(least_y));
  plan.box.w = static_cast<int>(std::ceil(most_x)) - plan.box.x;
  plan.box.h = static_cast<int>(std::ceil(most_y)) - plan.box.y;
  plan.cosine = cosine;
  plan.sine = -sine;

  // A whole number of quarters gets the picture's exact size (sides swapped
  // for an odd number) and exact steps; the box keeps the place found above
  // from the inexact sine and cosine.
  const int quarters = WholeQuarters(degrees);
  if (quarters >= 0) {
    const bool sideways = quarters % 2 == 1;
    plan.box.w = sideways ? h : w;
    plan.box.h = sideways ? w : h;
    plan.cosine = quarters == 0 ? 1.0 : quarters == 2 ? -1.0 : 0.0;
    plan.sine = quarters == 1 ? -1.0 : quarters == 3 ? 1.0 : 0.0;
  }
  return plan;
}

void TurnPicture(const PixelGrid& from, const PixelGrid& to, const TurnPlan& plan,
                 vector_loops::Loops loops) {
  const int quarters = WholeQuarters(plan.degrees);
  if (quarters >= 0) {
    TurnByQuarters(from, to, quarters, plan.mirror_x, plan.mirror_y);
    return;
  }
  const Walk walk = StartWalk(from, plan);
  const RowMaker make_row = ChooseRows(plan, loops);
  for (int y = 0; y < to.h; ++y) {
    int32_t start_x = 0, start_y = 0;
    RowStart(plan, walk, y, &start_x, &start_y);
    make_row(walk.source, start_x, start_y, DestinationRow(to, y), to.w);
  }
}

bool TurnPartOfPicture(const PixelGrid& from, const PixelGrid& to, const TurnPlan& plan,
                       const SDL_Rect& part, ShownSpan* spans, vector_loops::Loops loops) {
  if (WholeQuarters(plan.degrees) >= 0) return false;
  if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0) return false;
  if (part.w > plan.box.w - part.x || part.h > plan.box.h - part.y) return false;
  if (to.w != part.w || to.h != part.h || !spans) return false;

  const Walk walk = StartWalk(from, plan);
  const RowMaker make_row = ChooseRows(plan, loops);
  for (int y = 0; y < part.h; ++y) {
    const RowPart row = RowWherePictureLands(plan, walk, part.y + y, part.x, part.w);
    if (row.first >= row.end) {
      spans[y] = ShownSpan{0, 0};
      continue;
    }
    spans[y] = ShownSpan{row.first, row.end};
    uint32_t* const pixels = DestinationRow(to, y) + row.first;
    std::fill(pixels, pixels + (row.end - row.first), 0u);
    make_row(walk.source, row.start_x, row.start_y, pixels, row.end - row.first);
  }
  return true;
}

}  // namespace kit::picture_turn
