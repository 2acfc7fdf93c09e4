// The part of a smooth scale: the pixels of SDL 2.26's linear stretch
// (its SSE2 path, which x86-64 builds take) worked out for any one output pixel
// rather than in order from the first. Per axis, output pixel i reads at the
// 16.16 position x0 + i * step, with step = (src << 16) / dst and x0 half a
// step less half a pixel; positions before the first pixel read the first
// (the left pad), those past the second last read the last (the right pad).
// Each output channel is the two rows blended with 7-bit weights, then the
// two columns, with nothing rounded away between (SDL's SSE2 loop keeps the
// 16-bit sums), and the result shifted down by 14.
#include "kit/sdl/draw/linear_stretch.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "kit/sdl/draw/linked_sdl.h"

namespace kit {

namespace {

constexpr int kPrecision = 7;
constexpr int kFracOne = 1 << kPrecision;
constexpr int kFpOne = 1 << 16;
// SDL scales nothing larger than this on either side.
constexpr int kMostSide = 65535;

// The start and step of one axis, as SDL works them out.
struct Axis {
  int start = 0;
  int step = 0;
  int src = 0;
};

Axis AxisOf(int src, int dst) {
  Axis axis;
  axis.src = src;
  axis.step = static_cast<int>((static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst));
  // Half a step, rounded as SDL rounds it, less half a pixel.
  const int64_t half = (static_cast<int64_t>(axis.step) * (kFpOne / 2) + 0x8000) >> 16;
  axis.start = static_cast<int>(half) - kFpOne / 2;
  return axis;
}

// The left index and right weight where output pixel `i` reads.
void ReadAt(const Axis& axis, int i, int32_t* index, int32_t* weight) {
  const int fp = axis.start + i * axis.step;
  if (fp < 0) {
    *index = 0;
    *weight = 0;
  } else if (static_cast<int>(static_cast<uint32_t>(fp) >> 16) > axis.src - 2) {
    *index = axis.src - 2;
    *weight = kFracOne;
  } else {
    *index = static_cast<int32_t>(static_cast<uint32_t>(fp) >> 16);
    *weight = static_cast<int32_t>((static_cast<uint32_t>(fp) >> (16 - kPrecision)) &
                                   (kFracOne - 1));
  }
}

#if defined(__SSE2__)
// The blend of a column as below, eight at a time with AVX2: each pixel's
// pair of blended columns times its weights, two pixels to a register, then
// packed and put back in order. The same pixels, bit for bit. Returns the
// columns done.
// Columns x and x + 1 blended: the channels of each as 32-bit sums, one
// pixel to a half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i TwoColumns(
    const int16_t* blended, const LinearStretch::Column* columns, int x) {
  const LinearStretch::Column a = columns[x], b = columns[x + 1];
  const __m256i pairs = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(
          reinterpret_cast<const __m128i*>(&blended[8 * static_cast<size_t>(a.pair)]))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(&blended[8 * static_cast<size_t>(b.pair)])),
      1);
  const __m256i weights = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_set1_epi32(a.weights)), _mm_set1_epi32(b.weights), 1);
  return _mm256_srli_epi32(_mm256_madd_epi16(pairs, weights), 2 * kPrecision);
}

[[gnu::target("avx2")]] int ColumnsAvx2(const int16_t* blended, const LinearStretch::Column* columns,
                                        int width, uint32_t* to) {
  // Packing works within each half: the low half takes pixels 0, 2, 4, 6.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i first =
        _mm256_packs_epi32(TwoColumns(blended, columns, x), TwoColumns(blended, columns, x + 2));
    const __m256i second = _mm256_packs_epi32(TwoColumns(blended, columns, x + 4),
                                              TwoColumns(blended, columns, x + 6));
    const __m256i packed = _mm256_packus_epi16(first, second);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                        _mm256_permutevar8x32_epi32(packed, order));
  }
  return x;
}
#endif

}  // namespace

bool LinearStretch::Stretch(const SDL_Surface& src, const SDL_Rect& cell, int dst_w, int dst_h,
                            const SDL_Rect& window, uint32_t* out, int out_pitch,
                            vector_loops::Loops loops) {
  if (!linked_sdl::MatchesKitPixels()) return false;
  if (src.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (cell.w < 2 || cell.h < 2 || cell.w > kMostSide || cell.h > kMostSide) return false;
  if (dst_w <= 0 || dst_h <= 0 || dst_w > kMostSide || dst_h > kMostSide) return false;
  if (cell.x < 0 || cell.y < 0 || cell.w > src.w - cell.x || cell.h > src.h - cell.y) {
    return false;
  }
  if (window.x < 0 || window.y < 0 || window.w <= 0 || window.h <= 0 ||
      window.w > dst_w - window.x || window.h > dst_h - window.y) {
    return false;
  }
#if defined(__SSE2__)
  const Axis across = AxisOf(cell.w, dst_w);
  const Axis down = AxisOf(cell.h, dst_h);
  int32_t first = 0, last = 0, weight = 0;
  ReadAt(across, window.x, &first, &weight);
  ReadAt(across, window.x + window.w - 1, &last, &weight);
  // Each column of the window blends a pair of neighbouring source columns.
  columns_.resize(static_cast<size_t>(window.w));
  for (int x = 0; x < window.w; ++x) {
    int32_t index = 0;
    ReadAt(across, window.x + x, &index, &weight);
    columns_[static_cast<size_t>(x)] = Column{index - first, weight << 16 | (kFracOne - weight)};
  }
  const size_t pairs = static_cast<size_t>(last - first + 1);
  blended_.resize(pairs * 8);

  const auto* pixels = static_cast<const uint8_t*>(src.pixels) +
                       static_cast<ptrdiff_t>(cell.y) * src.pitch +
                       static_cast<ptrdiff_t>(cell.x + first) * 4;
  const __m128i zero = _mm_setzero_si128();
  const bool avx2 = vector_loops::UseAvx2(loops);
  for (int y = 0; y < window.h; ++y) {
    // A row past the second last reads the last alone (one before the first
    // reads the first, weighting the second nothing).
    int32_t row = 0;
    ReadAt(down, window.y + y, &row, &weight);
    const bool padded = weight == kFracOne;
    if (padded) {
      ++row;
      weight = 0;
    }
    const auto* top =
        reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(row) * src.pitch);
    const auto* bottom = padded ? top
                                : reinterpret_cast<const uint32_t*>(
                                      reinterpret_cast<const uint8_t*>(top) + src.pitch);
    // The rows blended, 16 bits to a channel, a pair of columns at a time:
    // each channel of the left beside the same of the right.
    const __m128i wTop = _mm_set1_epi16(static_cast<int16_t>(kFracOne - weight));
    const __m128i wBottom = _mm_set1_epi16(static_cast<int16_t>(weight));
    for (size_t i = 0; i < pairs; ++i) {
      const __m128i t =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + i)), zero);
      const __m128i b =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + i)), zero);
      const __m128i v = _mm_add_epi16(_mm_mullo_epi16(t, wTop), _mm_mullo_epi16(b, wBottom));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&blended_[8 * i]),
                       _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)));
    }
    // Then the columns, four pixels to a store.
    auto* to = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                           static_cast<ptrdiff_t>(y) * out_pitch);
    const auto blend = [&](int x) {
      const Column column = columns_[static_cast<size_t>(x)];
      const __m128i pair = _mm_loadu_si128(
          reinterpret_cast<const __m128i*>(&blended_[8 * static_cast<size_t>(column.pair)]));
      return _mm_srli_epi32(_mm_madd_epi16(pair, _mm_set1_epi32(column.weights)),
                            2 * kPrecision);
    };
    int x = avx2 ? ColumnsAvx2(blended_.data(), columns_.data(), window.w, to) : 0;
    for (; x + 4 <= window.w; x += 4) {
      const __m128i low = _mm_packs_epi32(blend(x), blend(x + 1));
      const __m128i high = _mm_packs_epi32(blend(x + 2), blend(x + 3));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
    }
    for (; x < window.w; ++x) {
      const __m128i one = _mm_packs_epi32(blend(x), zero);
      to[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero)));
    }
  }
  return true;
#else
  return false;
#endif
}

}  // namespace kit
