// Enlarging the finished frame into a larger rectangle. The linear filter is
// separable: each source row that an output row needs is scaled across once
// into one of two kept rows, and every output row is the two kept rows above
// and below it mixed by its own weight. Pixel centres line up: output pixel
// x samples the source at (x + 1/2) * from / to - 1/2, held inside the picture
// at its edges. This file is built with full loop vectorisation; the AVX2
// versions of the mixing loops, with each byte in a 16-bit lane, are chosen
// at run time.
#include "kit/sdl/draw/frame_enlarger.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

#include "kit/sdl/draw/stream_copy.h"

namespace kit {

namespace {

#define KIT_INLINE [[gnu::always_inline]] inline

constexpr uint32_t kEvenBytes = 0x00FF00FFu;

// a and b mixed byte by byte, b weighing w of 256, rounded to the nearest.
// Two bytes share a 32-bit product, each in its 16-bit half: at most
// 255 * 256 + 128 = 65408, so neither carries into the other.
KIT_INLINE uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t evens = ((a & kEvenBytes) * v + (b & kEvenBytes) * w + 0x00800080u) >> 8 & kEvenBytes;
  const uint32_t odds = ((a >> 8 & kEvenBytes) * v + (b >> 8 & kEvenBytes) * w + 0x00800080u) & ~kEvenBytes;
  return evens | odds;
}

KIT_INLINE void Across(const uint32_t* __restrict src, uint32_t* __restrict out,
                       const uint32_t* __restrict first, const uint32_t* __restrict second,
                       const uint32_t* __restrict weight, int n) {
  for (int x = 0; x < n; ++x) out[x] = Mix(src[first[x]], src[second[x]], weight[x]);
}

KIT_INLINE void Down(const uint32_t* __restrict above, const uint32_t* __restrict below,
                     uint32_t w, uint32_t* __restrict out, int n) {
  for (int x = 0; x < n; ++x) out[x] = Mix(above[x], below[x], w);
}

// Each pixel twice, side by side.
KIT_INLINE void Doubled(const uint32_t* __restrict src, uint32_t* __restrict out, int n) {
  for (int x = 0; x < n; ++x) {
    out[2 * x] = src[x];
    out[2 * x + 1] = src[x];
  }
}

// The row `src` of n pixels doubled across into the rows `top` and `bottom`
// at once, streamed past the caches (the window's picture is not read back)
// four source pixels at a time; false, writing nothing, unless both rows
// start on 16 bytes and n is a multiple of four.
bool StreamDoubledRow(const uint32_t* src, int n, uint8_t* top, uint8_t* bottom) {
#if defined(__SSE2__)
  if (n % 4 != 0 || reinterpret_cast<uintptr_t>(top) % 16 != 0 ||
      reinterpret_cast<uintptr_t>(bottom) % 16 != 0) {
    return false;
  }
  auto* upper = reinterpret_cast<__m128i*>(top);
  auto* lower = reinterpret_cast<__m128i*>(bottom);
  for (int x = 0; x < n; x += 4, upper += 2, lower += 2) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i left = _mm_unpacklo_epi32(four, four);
    const __m128i right = _mm_unpackhi_epi32(four, four);
    _mm_stream_si128(upper, left);
    _mm_stream_si128(upper + 1, right);
    _mm_stream_si128(lower, left);
    _mm_stream_si128(lower + 1, right);
  }
  return true;
#else
  (void)src, (void)n, (void)top, (void)bottom;
  return false;
#endif
}

void AcrossBaseline(const uint32_t* src, uint32_t* out, const uint32_t* first,
                    const uint32_t* second, const uint32_t* weight, int n) {
  Across(src, out, first, second, weight, n);
}
void DownBaseline(const uint32_t* above, const uint32_t* below, uint32_t w, uint32_t* out, int n) {
  Down(above, below, w, out, n);
}
void DoubledBaseline(const uint32_t* src, uint32_t* out, int n) { Doubled(src, out, n); }

#if defined(__x86_64__)
// Mix for eight pixels with AVX2, each byte in a 16-bit lane: `wb` and `wa`
// hold each pixel's weights of b and of a (256 - wb) in its four words, in
// the order in which the bytes of a and b are unpacked (pixels 0, 1, 4, 5 in
// `low`, 2, 3, 6, 7 in `high`).
struct WordWeights {
  __m256i lowB, lowA, highB, highA;
};
// (x * wx + y * wy + 128) >> 8 for each word: at most 255 * 256 + 128.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MixWords(__m256i x, __m256i y,
                                                                    __m256i wx, __m256i wy) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, wx), _mm256_mullo_epi16(y, wy)),
                       _mm256_set1_epi16(128)),
      8);
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i MixEight(__m256i a, __m256i b,
                                                                    const WordWeights& w) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(
      MixWords(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), w.lowA, w.lowB),
      MixWords(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), w.highA, w.highB));
}

[[gnu::target("avx2")]] void AcrossAvx2(const uint32_t* src, uint32_t* out, const uint32_t* first,
                                        const uint32_t* second, const uint32_t* weight, int n) {
  const __m256i full = _mm256_set1_epi16(256);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const auto* at = reinterpret_cast<const int*>(src);
    const __m256i a = _mm256_i32gather_epi32(
        at, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + x)), 4);
    const __m256i b = _mm256_i32gather_epi32(
        at, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + x)), 4);
    // Each weight into both words of its 32 bits, then each pixel's into
    // its four words.
    __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + x));
    w = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    const __m256i low = _mm256_unpacklo_epi32(w, w), high = _mm256_unpackhi_epi32(w, w);
    const WordWeights words{low, _mm256_sub_epi16(full, low), high, _mm256_sub_epi16(full, high)};
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), MixEight(a, b, words));
  }
  Across(src, out + x, first + x, second + x, weight + x, n - x);
}
[[gnu::target("avx2")]] void DownAvx2(const uint32_t* above, const uint32_t* below, uint32_t w,
                                      uint32_t* out, int n) {
  const __m256i wb = _mm256_set1_epi16(static_cast<int16_t>(w));
  const __m256i wa = _mm256_set1_epi16(static_cast<int16_t>(256 - w));
  const WordWeights words{wb, wa, wb, wa};
  // The row goes to the window's picture, which is not read back: streamed
  // past the caches from the first pixel on 32 bytes.
  int x = std::min(n, static_cast<int>((32 - reinterpret_cast<uintptr_t>(out) % 32) % 32 / 4));
  Down(above, below, w, out, x);
  for (; x + 8 <= n; x += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(above + x));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + x));
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x), MixEight(a, b, words));
  }
  Down(above + x, below + x, w, out + x, n - x);
}
[[gnu::target("avx2")]] void DoubledAvx2(const uint32_t* src, uint32_t* out, int n) {
  Doubled(src, out, n);
}
#else
// Elsewhere no processor has AVX2, and the baseline loops run.
constexpr auto AcrossAvx2 = AcrossBaseline;
constexpr auto DownAvx2 = DownBaseline;
constexpr auto DoubledAvx2 = DoubledBaseline;
#endif

const uint32_t* Row(const PixelRows& rows, int y) {
  return reinterpret_cast<const uint32_t*>(rows.pixels + y * rows.pitch);
}
uint32_t* Row(const PixelRows& rows, int y, int x) {
  return reinterpret_cast<uint32_t*>(rows.pixels + y * rows.pitch) + x;
}

}  // namespace

void FrameEnlarger::Taps::Make(int from, int to) {
  first.assign(static_cast<size_t>(to), 0);
  second.assign(static_cast<size_t>(to), 0);
  weight.assign(static_cast<size_t>(to), 0);
  for (int x = 0; x < to; ++x) {
    // Where the pixel's centre falls in the source, in 256ths of a pixel.
    const int64_t at = (int64_t{2} * x + 1) * from * 256 / (int64_t{2} * to) - 128;
    if (at <= 0) continue;  // left of the first centre: the first pixel
    const auto pixel = static_cast<uint32_t>(at >> 8);
    if (pixel >= static_cast<uint32_t>(from - 1)) {  // right of the last centre
      first[x] = second[x] = static_cast<uint32_t>(from - 1);
      continue;
    }
    first[x] = pixel;
    second[x] = pixel + 1;
    weight[x] = static_cast<uint32_t>(at & 255);
  }
}

const uint32_t* FrameEnlarger::RowAcross(const PixelRows& from, int y, int keep, bool avx2) {
  for (int slot = 0; slot < 2; ++slot) {
    if (rowOf_[slot] == y) return rows_[slot].data();
  }
  // Rows are asked for from the top down: the kept row nearer the top is
  // done with, unless it is the one still needed.
  int slot = rowOf_[0] <= rowOf_[1] ? 0 : 1;
  if (rowOf_[slot] == keep) slot ^= 1;
  rowOf_[slot] = y;
  uint32_t* out = rows_[slot].data();
  (avx2 ? AcrossAvx2 : AcrossBaseline)(Row(from, y), out, across_.first.data(),
                                       across_.second.data(), across_.weight.data(), toW_);
  return out;
}

namespace {

bool OnFourBytes(const PixelRows& rows) {
  return reinterpret_cast<uintptr_t>(rows.pixels) % 4 == 0 && rows.pitch % 4 == 0;
}

}  // namespace

bool FrameEnlarger::Enlarge(const PixelRows& from, const PixelRows& to, vector_loops::Loops loops) {
  if (!OnFourBytes(from) || !OnFourBytes(to)) return false;
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return true;
  if (from.w != fromW_ || from.h != fromH_ || to.w != toW_ || to.h != toH_) {
    fromW_ = from.w;
    fromH_ = from.h;
    toW_ = to.w;
    toH_ = to.h;
    whole_ = to.w % from.w == 0 && to.h % from.h == 0 && to.w / from.w == to.h / from.h
                 ? to.w / from.w
                 : 0;
    across_.Make(from.w, to.w);
    down_.Make(from.h, to.h);
    for (std::vector<uint32_t>& row : rows_) row.assign(static_cast<size_t>(to.w), 0);
  }
  // The source changes from frame to frame: no row is kept across them.
  rowOf_[0] = rowOf_[1] = -1;
  const bool avx2 = vector_loops::UseAvx2(loops);
  const size_t rowBytes = static_cast<size_t>(to.w) * 4;
  if (whole_ == 1) {
    StreamRows(to.pixels, to.pitch, from.pixels, from.pitch, rowBytes, from.h);
    return true;
  }
  if (whole_ > 0) {
    // Each source row enlarged once, then written into its `whole_` rows.
    uint32_t* wide = rows_[0].data();
    for (int y = 0; y < from.h; ++y) {
      const uint32_t* src = Row(from, y);
      uint8_t* top = to.pixels + static_cast<ptrdiff_t>(y) * whole_ * to.pitch;
      if (whole_ == 2 && StreamDoubledRow(src, from.w, top, top + to.pitch)) continue;
      if (whole_ == 2) {
        (avx2 ? DoubledAvx2 : DoubledBaseline)(src, wide, from.w);
      } else {
        for (int x = 0; x < to.w; ++x) wide[x] = src[x / whole_];
      }
      StreamRows(top, to.pitch, reinterpret_cast<const uint8_t*>(wide), 0, rowBytes, whole_);
    }
  } else {
    for (int y = 0; y < to.h; ++y) {
      const int above = static_cast<int>(down_.first[static_cast<size_t>(y)]);
      const int below = static_cast<int>(down_.second[static_cast<size_t>(y)]);
      const uint32_t weight = down_.weight[static_cast<size_t>(y)];
      const uint32_t* upper = RowAcross(from, above, -1, avx2);
      if (weight == 0) {
        StreamRows(to.pixels + static_cast<ptrdiff_t>(y) * to.pitch, to.pitch,
                   reinterpret_cast<const uint8_t*>(upper), 0, rowBytes, 1);
        continue;
      }
      const uint32_t* lower = RowAcross(from, below, above, avx2);
      (avx2 ? DownAvx2 : DownBaseline)(upper, lower, weight, Row(to, y, 0), to.w);
    }
  }
#if defined(__SSE2__)
  // The streamed stores are seen by whoever reads the rows next.
  _mm_sfence();
#endif
  return true;
}

}  // namespace kit
