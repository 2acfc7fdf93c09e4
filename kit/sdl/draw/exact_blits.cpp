// Blend blits of ARGB8888 onto ARGB8888 that give SDL 2.26's pixels, as plain
// integer loops over rows that the compiler vectorises (this file is built
// with full loop vectorisation), once for baseline x86-64 and once for AVX2,
// the latter chosen at run time where the processor has it. Each kernel
// says which of SDL's arithmetics it repeats, rounding included.
#include "kit/sdl/draw/exact_blits.h"

#include <algorithm>
#include <cstring>

#include "kit/sdl/draw/exact_blits_avx2.h"
#include "kit/sdl/draw/linked_sdl.h"

namespace kit::exact_blits {
namespace {

#define KIT_INLINE [[gnu::always_inline]] inline

// x / 255, rounded down, for 0 <= x < 65280 (so for every product of two
// bytes). With x = 255q + r (0 <= r < 255, q <= 255), x >> 8 is q when
// r >= q and q - 1 otherwise, so x + 1 + (x >> 8) is 256q + (r + 1) or
// 256q + r, and both remainders lie in 0..255.
KIT_INLINE uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

KIT_INLINE uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 255; }

// Blending without a modulation, as SDL's MMX blitter for per-pixel alpha
// gives it: a source alpha of 0 leaves the
// destination, 255 copies the source; otherwise each channel is
// (src * alpha >> 8) + (dst * (255 - alpha) >> 8), the alpha channel taking
// 255 for its source. As SDL's code multiplies four 16-bit channels in one
// 64-bit register, this multiplies two (red and blue, or alpha and green)
// in each 32-bit product: a product of two bytes fits in 16 bits, and each
// sum of two halves is at most 254, so no channel carries into the next.
struct PixelAlpha {
  KIT_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t a = s >> 24;
    const uint32_t na = 255 - a;
    const uint32_t src_rb = (s & 0x00FF00FFu) * a >> 8 & 0x00FF00FFu;
    const uint32_t src_ag = ((s >> 8 & 0xFFu) | 0x00FF0000u) * a & 0xFF00FF00u;
    const uint32_t dst_rb = (d & 0x00FF00FFu) * na >> 8 & 0x00FF00FFu;
    const uint32_t dst_ag = (d >> 8 & 0x00FF00FFu) * na & 0xFF00FF00u;
    const uint32_t blended = src_rb + src_ag + dst_rb + dst_ag;
    return a == 0 ? d : a == 255 ? s : blended;
  }
};

// Blending with a modulation, as SDL's generated ARGB8888 blitters give it:
// the source modulated, its colour multiplied by its alpha
// (SDL skips that for alpha 255, where it changes nothing), then
// src + dst * (255 - alpha) / 255 in all four channels, the modulated alpha
// being the source's. A modulation of 255
// changes nothing either, so one kernel serves colour, alpha and both.
struct ModulateBlend {
  uint32_t mr, mg, mb, ma;
  KIT_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t a = Div255(Channel(s, 24) * ma);
    const uint32_t na = 255 - a;
    const auto mix = [&](int shift, uint32_t m) {
      return Div255(Div255(Channel(s, shift) * m) * a) + Div255(na * Channel(d, shift));
    };
    return (a + Div255(na * Channel(d, 24))) << 24 | mix(16, mr) << 16 | mix(8, mg) << 8 |
           mix(0, mb);
  }
};

// The same with the colour unmodulated (an alpha modulation alone, as a
// fading glow has): a colour channel times 255, divided by 255 and rounded
// down, is itself, so that step is left out.
struct AlphaModBlend {
  uint32_t ma;
  KIT_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t a = Div255(Channel(s, 24) * ma);
    const uint32_t na = 255 - a;
    const auto mix = [&](int shift) {
      return Div255(Channel(s, shift) * a) + Div255(na * Channel(d, shift));
    };
    return (a + Div255(na * Channel(d, 24))) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
  }
};

// Adding, with or without a modulation, as the same generated blitters give
// it (without one, the modulation is 255 everywhere): the colour as for
// blending, added to the destination's and held at 255; the
// destination keeps its alpha.
struct ModulateAdd {
  uint32_t mr, mg, mb, ma;
  KIT_INLINE uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t a = Div255(Channel(s, 24) * ma);
    const auto add = [&](int shift, uint32_t m) {
      return std::min(255u, Div255(Div255(Channel(s, shift) * m) * a) + Channel(d, shift));
    };
    return (d & 0xFF000000u) | add(16, mr) << 16 | add(8, mg) << 8 | add(0, mb);
  }
};

enum class Kind { kPixelAlpha, kModulateBlend, kAlphaModBlend, kModulateAdd };

struct Job {
  const uint8_t* src;
  int src_pitch;
  uint8_t* dst;
  int dst_pitch;
  int width;
  int height;
  Kind kind;
  Modulation mod;
  KnownSpans known;
};

// The clear pixels at either end of a row are left out: every kernel leaves
// the destination as it is under a source alpha of 0, and sprites, turned
// ones most of all, are mostly clear at the sides. They are looked for
// eight at a time, from where the row's known span starts and ends.
constexpr uint64_t kTwoAlphas = 0xFF000000FF000000ull;

KIT_INLINE uint64_t TwoPixels(const uint32_t* at) {
  uint64_t pair;
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

// Whether the eight pixels from `at` are all clear.
KIT_INLINE bool EightClear(const uint32_t* at) {
  return ((TwoPixels(at) | TwoPixels(at + 2) | TwoPixels(at + 4) | TwoPixels(at + 6)) &
          kTwoAlphas) == 0;
}

// The first pixel of [from, to) that is not clear, or `to`.
KIT_INLINE int FirstShown(const uint32_t* s, int from, int to) {
  while (to - from >= 8 && EightClear(s + from)) from += 8;
  while (from < to && (s[from] >> 24) == 0) ++from;
  return from;
}

// One past the last pixel of [from, to) that is not clear, or `from`.
KIT_INLINE int EndShown(const uint32_t* s, int from, int to) {
  while (to - from >= 8 && EightClear(s + to - 8)) to -= 8;
  while (to > from && (s[to - 1] >> 24) == 0) --to;
  return to;
}

// An AVX2 kernel of exact_blits_avx2.h.
using EightFn = int (*)(const uint32_t*, uint32_t*, int, int, Modulation);

// The pixels [from, to) of a row: eight at a time by `eight` where it is
// given, then one kernel call each.
template <class Kernel>
struct RowPart {
  Kernel kernel;
  EightFn eight;
  Modulation mod;
  KIT_INLINE void operator()(const uint32_t* __restrict s, uint32_t* __restrict d, int from,
                             int to) const {
    if (eight) from = eight(s, d, from, to, mod);
    for (int x = from; x < to; ++x) d[x] = kernel(s[x], d[x]);
  }
};

// The job's fields are read once, into locals, so that no store to a row can
// be taken to change them and the inner loop stays countable.
template <class RowPart>
KIT_INLINE void Rows(const Job& job, RowPart rowPart) {
  const uint8_t* src_row = job.src;
  uint8_t* dst_row = job.dst;
  const int src_pitch = job.src_pitch, dst_pitch = job.dst_pitch;
  const int width = job.width, height = job.height;
  const ShownSpan* const spans = job.known.spans;
  const int spansX = job.known.x;
  for (int y = 0; y < height; ++y, src_row += src_pitch, dst_row += dst_pitch) {
    const auto* __restrict s = reinterpret_cast<const uint32_t*>(src_row);
    auto* __restrict d = reinterpret_cast<uint32_t*>(dst_row);
    int from = 0, to = width;
    if (spans) {
      from = std::clamp(spans[y].first - spansX, 0, width);
      to = std::clamp(spans[y].end - spansX, from, width);
    }
    const int first = FirstShown(s, from, to);
    const int end = EndShown(s, first, to);
    rowPart(s, d, first, end);
  }
}

// The kernels by themselves, or eight pixels at a time by their AVX2
// versions, the last few of a row by themselves.
KIT_INLINE void Run(const Job& job, bool avx2) {
  const Modulation& m = job.mod;
  const auto eight = [avx2](EightFn fn) { return avx2 ? fn : nullptr; };
  switch (job.kind) {
    case Kind::kPixelAlpha:
      Rows(job, RowPart<PixelAlpha>{{}, eight(avx2::PixelAlphaRow), m});
      break;
    case Kind::kModulateBlend:
      Rows(job, RowPart<ModulateBlend>{{m.r, m.g, m.b, m.a}, eight(avx2::ModulateBlendRow), m});
      break;
    case Kind::kAlphaModBlend:
      Rows(job, RowPart<AlphaModBlend>{{m.a}, eight(avx2::ModulateBlendRow), m});
      break;
    case Kind::kModulateAdd:
      Rows(job, RowPart<ModulateAdd>{{m.r, m.g, m.b, m.a}, eight(avx2::ModulateAddRow), m});
      break;
  }
}

void RunBaseline(const Job& job) { Run(job, false); }

[[gnu::target("avx2")]] void RunAvx2(const Job& job) { Run(job, true); }

}  // namespace

bool BlitArgb8888(const void* src, int src_pitch, void* dst, int dst_pitch, int width,
                  int height, SDL_BlendMode mode, Modulation mod, KnownSpans known,
                  vector_loops::Loops loops) {
  if (!linked_sdl::MatchesKitPixels()) return false;
  const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
  Kind kind;
  if (mode == SDL_BLENDMODE_BLEND) {
    kind = tinted ? Kind::kModulateBlend : mod.a != 255 ? Kind::kAlphaModBlend : Kind::kPixelAlpha;
  } else if (mode == SDL_BLENDMODE_ADD) {
    kind = Kind::kModulateAdd;
  } else {
    return false;
  }
  if (width <= 0 || height <= 0) return true;
  const Job job{static_cast<const uint8_t*>(src), src_pitch, static_cast<uint8_t*>(dst),
                dst_pitch, width, height, kind, mod, known};
  if (vector_loops::UseAvx2(loops)) {
    RunAvx2(job);
  } else {
    RunBaseline(job);
  }
  return true;
}

}  // namespace kit::exact_blits
