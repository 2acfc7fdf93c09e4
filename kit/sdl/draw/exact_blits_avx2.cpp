// The exact blits' kernels in AVX2. Eight pixels are loaded at a time and
// spread into two registers of four pixels' 16-bit words each, in memory
// order: blue, green, red, alpha. Every product of two bytes fits a word, and
// so does x + 1 + (x >> 8) for each (SDL's division by 255 rounded down).
#include "kit/sdl/draw/exact_blits_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kit::exact_blits::avx2 {

#if defined(__x86_64__)

namespace {

#define KIT_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// The alpha word of each pixel into all four of its words.
KIT_AVX2 __m256i Alphas(__m256i words) {
  const __m256i pick = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                        6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(words, pick);
}

// 255 in each pixel's alpha word.
KIT_AVX2 __m256i OpaqueWord() { return _mm256_set1_epi64x(int64_t{255} << 48); }

// x / 255 rounded down, for each word below 65280.
KIT_AVX2 __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Div255(x * y) for each word, x and y bytes.
KIT_AVX2 __m256i MulDiv255(__m256i x, __m256i y) { return Div255(_mm256_mullo_epi16(x, y)); }

// The modulation as words: blue, green, red and 255 for alpha.
KIT_AVX2 __m256i ColourWords(Modulation m) {
  return _mm256_set1_epi64x(int64_t{m.b} | int64_t{m.g} << 16 | int64_t{m.r} << 32 |
                            int64_t{255} << 48);
}

// Blending without a modulation: each channel (src * alpha >> 8) +
// (dst * (255 - alpha) >> 8), the source's alpha taken as 255; a source
// alpha of 0 leaves the destination and one of 255 copies the source.
struct PixelAlpha {
  KIT_AVX2 __m256i Words(__m256i src, __m256i dst) const {
    const __m256i a = Alphas(src);
    const __m256i fromSrc = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(src, OpaqueWord()), a), 8);
    const __m256i fromDst =
        _mm256_srli_epi16(_mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), 8);
    return _mm256_add_epi16(fromSrc, fromDst);
  }
  KIT_AVX2 __m256i Finish(__m256i out, __m256i src, __m256i dst) const {
    const __m256i a = _mm256_srli_epi32(src, 24);
    out = _mm256_blendv_epi8(out, dst, _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
    return _mm256_blendv_epi8(out, src, _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)));
  }
};

// The modulated source's colour and its alpha a = Div255(alpha * ma) in all
// four words; with `tinted` false the colour is left as it is (a channel
// times 255, divided by 255, is itself).
struct Modulated {
  __m256i colour, alpha;
  bool tinted;
  KIT_AVX2 __m256i Colour(__m256i src) const { return tinted ? MulDiv255(src, colour) : src; }
  KIT_AVX2 __m256i Alpha(__m256i src) const { return MulDiv255(Alphas(src), alpha); }
};

// Blending with a modulation: each colour channel
// Div255(colour * a) + Div255((255 - a) * dst), and the alpha
// a + Div255((255 - a) * dst alpha), which is the same with 255 for the
// source's alpha.
struct ModulateBlend {
  Modulated m;
  KIT_AVX2 __m256i Words(__m256i src, __m256i dst) const {
    const __m256i a = m.Alpha(src);
    const __m256i colour = _mm256_or_si256(m.Colour(src), OpaqueWord());
    return _mm256_add_epi16(MulDiv255(colour, a),
                            MulDiv255(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
  }
  KIT_AVX2 __m256i Finish(__m256i out, __m256i, __m256i) const { return out; }
};

// The same with SDL_COPY_ADD: each colour channel Div255(colour * a) + dst,
// held at 255 (by the packing); the destination keeps its alpha.
struct ModulateAdd {
  Modulated m;
  KIT_AVX2 __m256i Words(__m256i src, __m256i dst) const {
    const __m256i added = _mm256_andnot_si256(OpaqueWord(), MulDiv255(m.Colour(src), m.Alpha(src)));
    return _mm256_add_epi16(added, dst);
  }
  KIT_AVX2 __m256i Finish(__m256i out, __m256i, __m256i) const { return out; }
};

template <class Kernel>
KIT_AVX2 int EightAtATime(const uint32_t* s, uint32_t* d, int from, int to, const Kernel& kernel) {
  const __m256i zero = _mm256_setzero_si256();
  int x = from;
  for (; x + 8 <= to; x += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    const __m256i low =
        kernel.Words(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero));
    const __m256i high =
        kernel.Words(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero));
    // Words of at most 510 (additive) saturate to 255, as SDL holds them.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                        kernel.Finish(_mm256_packus_epi16(low, high), src, dst));
  }
  return x;
}

[[gnu::target("avx2")]] Modulated ModulatedBy(Modulation mod) {
  return Modulated{ColourWords(mod), _mm256_set1_epi16(mod.a),
                   mod.r != 255 || mod.g != 255 || mod.b != 255};
}

}  // namespace

[[gnu::target("avx2")]] int PixelAlphaRow(const uint32_t* s, uint32_t* d, int from, int to,
                                          Modulation) {
  return EightAtATime(s, d, from, to, PixelAlpha{});
}

[[gnu::target("avx2")]] int ModulateBlendRow(const uint32_t* s, uint32_t* d, int from, int to,
                                             Modulation mod) {
  return EightAtATime(s, d, from, to, ModulateBlend{ModulatedBy(mod)});
}

[[gnu::target("avx2")]] int ModulateAddRow(const uint32_t* s, uint32_t* d, int from, int to,
                                           Modulation mod) {
  return EightAtATime(s, d, from, to, ModulateAdd{ModulatedBy(mod)});
}

#else

// Elsewhere no processor has AVX2, and these are never called.
int PixelAlphaRow(const uint32_t*, uint32_t*, int from, int, Modulation) { return from; }
int ModulateBlendRow(const uint32_t*, uint32_t*, int from, int, Modulation) { return from; }
int ModulateAddRow(const uint32_t*, uint32_t*, int from, int, Modulation) { return from; }

#endif

}  // namespace kit::exact_blits::avx2
