// The AVX2 row of a smooth turn (kit/sdl/draw/smooth_turn_avx2.h), lane k
// of eight making destination pixel k of each step.
//
// A lane's source position is the row's start plus k steps, kept in 32-bit
// lanes that wrap as the scalar row's sequential adds do. Its whole parts,
// mirrored where asked (w-1-u, h-1-v), give the lower column and row of the
// two pairs read; lanes whose pairs are not both inside the picture are
// masked off: they gather nothing and store nothing, and neither do lanes
// past the row's end. Mirroring also swaps which of each pair is weighted
// as left (or top); the fractions, the low 16 bits of the position, are
// never mirrored.
//
// The bytes of the four neighbours are spread into 16-bit lanes and mixed
// as the scalar row mixes them: across the top pair and the bottom pair by
// the column fraction, then between those by the row fraction, each time
// moving the first value toward the second by the difference times the
// fraction shifted down by 16 (rounding toward minus infinity). That
// product's high half comes from a signed 16-bit multiply, the fraction
// (0..65535) read as signed, put right by adding the difference back where
// the fraction's top bit is set. Every mixed value lies between its two
// inputs, so it stays a byte and packs back without saturating.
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

// The channels of four pixels' neighbours in 16-bit lanes, mixed across by
// `frac_x` and down by `frac_y`, fractions laid out in the same lanes.
KIT_AVX2 __m256i Interpolate(__m256i top_left, __m256i top_right, __m256i bottom_left,
                             __m256i bottom_right, __m256i frac_x, __m256i frac_y) {
  const __m256i frac_x_top = _mm256_srai_epi16(frac_x, 15);
  const __m256i frac_y_top = _mm256_srai_epi16(frac_y, 15);
  const __m256i top = _mm256_add_epi16(
      MulShift16(_mm256_sub_epi16(top_right, top_left), frac_x, frac_x_top), top_left);
  const __m256i bottom = _mm256_add_epi16(
      MulShift16(_mm256_sub_epi16(bottom_right, bottom_left), frac_x, frac_x_top), bottom_left);
  return _mm256_add_epi16(MulShift16(_mm256_sub_epi16(bottom, top), frac_y, frac_y_top), top);
}

}  // namespace

[[gnu::target("avx2")]] void RowAvx2(const Source& source, int start_x, int start_y, uint32_t* row,
                                     int width) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const auto step_x = static_cast<uint32_t>(source.step_x);
  const auto step_y = static_cast<uint32_t>(source.step_y);
  __m256i x = _mm256_add_epi32(_mm256_set1_epi32(start_x),
                               _mm256_mullo_epi32(lanes, _mm256_set1_epi32(source.step_x)));
  __m256i y = _mm256_add_epi32(_mm256_set1_epi32(start_y),
                               _mm256_mullo_epi32(lanes, _mm256_set1_epi32(source.step_y)));
  const __m256i step8_x = _mm256_set1_epi32(static_cast<int>(step_x * 8u));
  const __m256i step8_y = _mm256_set1_epi32(static_cast<int>(step_y * 8u));

  // Mirrored, the lower column of the pair is w - 1 - u, which is
  // (u ^ -1) + w; unmirrored it is (u ^ 0) + 0 = u. Rows alike.
  const __m256i flip_x = _mm256_set1_epi32(source.flip_x ? -1 : 0);
  const __m256i flip_y = _mm256_set1_epi32(source.flip_y ? -1 : 0);
  const __m256i flip_add_x = _mm256_set1_epi32(source.flip_x ? source.w : 0);
  const __m256i flip_add_y = _mm256_set1_epi32(source.flip_y ? source.h : 0);
  const __m256i last_x = _mm256_set1_epi32(source.w - 1);
  const __m256i last_y = _mm256_set1_epi32(source.h - 1);
  const __m256i minus_one = _mm256_set1_epi32(-1);
  const __m256i pitch = _mm256_set1_epi32(source.pitch);
  // Byte offsets from the lower column and row of the pairs: the column
  // weighted as left (the lower one, or the higher where mirrored across)
  // and the other, and the row weighted as top and the other.
  const int next_row = source.pitch / 4 * 4;
  const __m256i left_offset = _mm256_set1_epi32(source.flip_x ? 4 : 0);
  const __m256i right_offset = _mm256_set1_epi32(source.flip_x ? 0 : 4);
  const int top_offset = source.flip_y ? next_row : 0;
  const int bottom_offset = source.flip_y ? 0 : next_row;
  const auto* const top_row = reinterpret_cast<const int*>(source.pixels + top_offset);
  const auto* const bottom_row = reinterpret_cast<const int*>(source.pixels + bottom_offset);

  // The fraction of each of pixels 0, 1 (4, 5 in the upper half) or 2, 3
  // (6, 7) spread over its four channels' 16-bit lanes, as the byte
  // unpacking below lays them out.
  const __m256i spread_low = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1,
                                              0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i spread_high =
      _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9, 8,
                       9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i zero = _mm256_setzero_si256();

  for (int done = 0; done < width; done += 8) {
    const __m256i column =
        _mm256_add_epi32(_mm256_xor_si256(_mm256_srai_epi32(x, 16), flip_x), flip_add_x);
    const __m256i line =
        _mm256_add_epi32(_mm256_xor_si256(_mm256_srai_epi32(y, 16), flip_y), flip_add_y);
    const __m256i inside = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpgt_epi32(column, minus_one), _mm256_cmpgt_epi32(last_x, column)),
        _mm256_and_si256(_mm256_cmpgt_epi32(line, minus_one), _mm256_cmpgt_epi32(last_y, line)));
    const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - done), lanes);
    const __m256i mask = _mm256_and_si256(inside, in_row);
    if (!_mm256_testz_si256(mask, mask)) {
      const __m256i at =
          _mm256_add_epi32(_mm256_mullo_epi32(line, pitch), _mm256_slli_epi32(column, 2));
      const __m256i at_left = _mm256_add_epi32(at, left_offset);
      const __m256i at_right = _mm256_add_epi32(at, right_offset);
      const __m256i top_left = _mm256_mask_i32gather_epi32(zero, top_row, at_left, mask, 1);
      const __m256i top_right = _mm256_mask_i32gather_epi32(zero, top_row, at_right, mask, 1);
      const __m256i bottom_left = _mm256_mask_i32gather_epi32(zero, bottom_row, at_left, mask, 1);
      const __m256i bottom_right = _mm256_mask_i32gather_epi32(zero, bottom_row, at_right, mask, 1);
      const __m256i frac_x = _mm256_and_si256(x, _mm256_set1_epi32(0xffff));
      const __m256i frac_y = _mm256_and_si256(y, _mm256_set1_epi32(0xffff));
      const __m256i low = Interpolate(
          _mm256_unpacklo_epi8(top_left, zero), _mm256_unpacklo_epi8(top_right, zero),
          _mm256_unpacklo_epi8(bottom_left, zero), _mm256_unpacklo_epi8(bottom_right, zero),
          _mm256_shuffle_epi8(frac_x, spread_low), _mm256_shuffle_epi8(frac_y, spread_low));
      const __m256i high = Interpolate(
          _mm256_unpackhi_epi8(top_left, zero), _mm256_unpackhi_epi8(top_right, zero),
          _mm256_unpackhi_epi8(bottom_left, zero), _mm256_unpackhi_epi8(bottom_right, zero),
          _mm256_shuffle_epi8(frac_x, spread_high), _mm256_shuffle_epi8(frac_y, spread_high));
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
