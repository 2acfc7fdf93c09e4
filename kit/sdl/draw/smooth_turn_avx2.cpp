// The AVX2 row of a smooth turn (kit/sdl/draw/smooth_turn_avx2.h).
//
// Per destination pixel the scalar loop takes the source position
// (sdx, sdy) in 16.16 fixed point, the whole parts dx = sdx >> 16 and
// dy = sdy >> 16 (mirrored as sw - dx and sh - dy), keeps the pixel only
// when 0 <= dx < w - 1 and 0 <= dy < h - 1, reads the four neighbours
// c00, c01 (right), c10 (below), c11 and, with ex and ey the fractions,
// makes each channel as
//   t1 = ((c01 - c00) * ex >> 16) + c00
//   t2 = ((c11 - c10) * ex >> 16) + c10
//   out = ((t2 - t1) * ey >> 16) + t1
// with arithmetic shifts. Here lane k of eight holds pixel k: its position
// is the first one plus k steps, in wrapping 32-bit adds, which are the
// scalar loop's sequential adds. The neighbours are masked gathers (lanes
// outside the picture read nothing), mirroring swaps which neighbour is
// read where, and the channels are worked in 16-bit lanes:
// (d * e) >> 16 for a channel difference d (-255..255) and a fraction e
// (0..65535) is the signed high half of d times e taken as a signed 16-bit
// number, plus d where e's top bit is set. Each result lies between its two
// inputs, so every value stays a byte and the scalar loop's "& 0xff" and
// final truncation change nothing. Pixels outside the picture, and those
// past the row's end, are masked out of the store.
#include "kit/sdl/draw/smooth_turn_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kit::smooth_turn {

#if defined(__x86_64__)

namespace {

#define KIT_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// (d * e) >> 16 in each 16-bit lane, e taken as unsigned; `e_top` is e's
// top bit spread over its lane.
KIT_AVX2 __m256i MulShift16(__m256i d, __m256i e, __m256i e_top) {
  return _mm256_add_epi16(_mm256_mulhi_epi16(d, e), _mm256_and_si256(d, e_top));
}

// Four pixels' channels in 16-bit lanes (from the bytes that `widen`
// spreads), interpolated with the fractions `ex` and `ey` laid out alike.
KIT_AVX2 __m256i Interpolate(__m256i c00, __m256i c01, __m256i c10, __m256i c11, __m256i ex,
                             __m256i ey) {
  const __m256i ex_top = _mm256_srai_epi16(ex, 15);
  const __m256i ey_top = _mm256_srai_epi16(ey, 15);
  const __m256i t1 = _mm256_add_epi16(MulShift16(_mm256_sub_epi16(c01, c00), ex, ex_top), c00);
  const __m256i t2 = _mm256_add_epi16(MulShift16(_mm256_sub_epi16(c11, c10), ex, ex_top), c10);
  return _mm256_add_epi16(MulShift16(_mm256_sub_epi16(t2, t1), ey, ey_top), t1);
}

}  // namespace

[[gnu::target("avx2")]] void RowAvx2(const Source& source, int sdx, int sdy, uint32_t* row,
                                     int width) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const auto step_x = static_cast<uint32_t>(source.step_x);
  const auto step_y = static_cast<uint32_t>(source.step_y);
  __m256i x = _mm256_add_epi32(_mm256_set1_epi32(sdx),
                               _mm256_mullo_epi32(lanes, _mm256_set1_epi32(source.step_x)));
  __m256i y = _mm256_add_epi32(_mm256_set1_epi32(sdy),
                               _mm256_mullo_epi32(lanes, _mm256_set1_epi32(source.step_y)));
  const __m256i step8_x = _mm256_set1_epi32(static_cast<int>(step_x * 8u));
  const __m256i step8_y = _mm256_set1_epi32(static_cast<int>(step_y * 8u));

  // Mirroring: sw - d is (d ^ -1) + sw + 1; unmirrored, (d ^ 0) + 0.
  const __m256i flip_x = _mm256_set1_epi32(source.flip_x ? -1 : 0);
  const __m256i flip_y = _mm256_set1_epi32(source.flip_y ? -1 : 0);
  const __m256i flip_add_x = _mm256_set1_epi32(source.flip_x ? source.w : 0);
  const __m256i flip_add_y = _mm256_set1_epi32(source.flip_y ? source.h : 0);
  const __m256i last_x = _mm256_set1_epi32(source.w - 1);
  const __m256i last_y = _mm256_set1_epi32(source.h - 1);
  const __m256i minus_one = _mm256_set1_epi32(-1);
  const __m256i pitch = _mm256_set1_epi32(source.pitch);
  // The byte offsets of the neighbour read as c00 (left or right, as
  // mirrored) and of the one beside it, and of the row read as c00 (this
  // one or the next) and of the other.
  const int next_row = source.pitch / 4 * 4;
  const __m256i left = _mm256_set1_epi32(source.flip_x ? 4 : 0);
  const __m256i right = _mm256_set1_epi32(source.flip_x ? 0 : 4);
  const int top = source.flip_y ? next_row : 0;
  const int bottom = source.flip_y ? 0 : next_row;
  const auto* const top_row = reinterpret_cast<const int*>(source.pixels + top);
  const auto* const bottom_row = reinterpret_cast<const int*>(source.pixels + bottom);

  // The fraction of each of pixels 0, 1 (4, 5 in the upper half) or 2, 3
  // (6, 7) spread over its four channels' 16-bit lanes, as the byte
  // unpacking below lays them out.
  const __m256i spread_low = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0,
                                              1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i spread_high =
      _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9,
                       8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i zero = _mm256_setzero_si256();

  for (int done = 0; done < width; done += 8) {
    const __m256i dx = _mm256_add_epi32(_mm256_xor_si256(_mm256_srai_epi32(x, 16), flip_x),
                                        flip_add_x);
    const __m256i dy = _mm256_add_epi32(_mm256_xor_si256(_mm256_srai_epi32(y, 16), flip_y),
                                        flip_add_y);
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(dx, minus_one), _mm256_cmpgt_epi32(last_x, dx)),
        _mm256_and_si256(_mm256_cmpgt_epi32(dy, minus_one), _mm256_cmpgt_epi32(last_y, dy)));
    const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - done), lanes);
    const __m256i mask = _mm256_and_si256(inside, in_row);
    if (!_mm256_testz_si256(mask, mask)) {
      const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(dy, pitch), _mm256_slli_epi32(dx, 2));
      const __m256i at_left = _mm256_add_epi32(at, left);
      const __m256i at_right = _mm256_add_epi32(at, right);
      const __m256i c00 = _mm256_mask_i32gather_epi32(zero, top_row, at_left, mask, 1);
      const __m256i c01 = _mm256_mask_i32gather_epi32(zero, top_row, at_right, mask, 1);
      const __m256i c10 = _mm256_mask_i32gather_epi32(zero, bottom_row, at_left, mask, 1);
      const __m256i c11 = _mm256_mask_i32gather_epi32(zero, bottom_row, at_right, mask, 1);
      const __m256i ex = _mm256_and_si256(x, _mm256_set1_epi32(0xffff));
      const __m256i ey = _mm256_and_si256(y, _mm256_set1_epi32(0xffff));
      const __m256i low = Interpolate(
          _mm256_unpacklo_epi8(c00, zero), _mm256_unpacklo_epi8(c01, zero),
          _mm256_unpacklo_epi8(c10, zero), _mm256_unpacklo_epi8(c11, zero),
          _mm256_shuffle_epi8(ex, spread_low), _mm256_shuffle_epi8(ey, spread_low));
      const __m256i high = Interpolate(
          _mm256_unpackhi_epi8(c00, zero), _mm256_unpackhi_epi8(c01, zero),
          _mm256_unpackhi_epi8(c10, zero), _mm256_unpackhi_epi8(c11, zero),
          _mm256_shuffle_epi8(ex, spread_high), _mm256_shuffle_epi8(ey, spread_high));
      _mm256_maskstore_epi32(reinterpret_cast<int*>(row + done), mask,
                             _mm256_packus_epi16(low, high));
    }
    x = _mm256_add_epi32(x, step8_x);
    y = _mm256_add_epi32(y, step8_y);
  }
}

#else

void RowAvx2(const Source&, int, int, uint32_t*, int) {}

#endif

}  // namespace kit::smooth_turn
