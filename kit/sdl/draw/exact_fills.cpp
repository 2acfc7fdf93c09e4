// SDL 2.26's blended fills of ARGB8888 pixels, pixel for pixel, as plain
// integer loops over rows that the compiler vectorises (this file is built
// with full loop vectorisation), once for baseline x86-64 and once for AVX2,
// the latter chosen at run time where the processor has it.
//
// SDL first multiplies the colour by the alpha, c * a / 255 rounded down,
// in both modes; then, for each pixel:
//   blend  each channel, alpha included, becomes d * (255 - a) / 255 rounded
//          down, plus the colour's (the alpha's own: a)
//   add    each colour channel becomes d + c, held at 255; alpha is kept
#include "kit/sdl/draw/exact_fills.h"

#include <algorithm>

#include "kit/sdl/draw/linked_sdl.h"

namespace kit::exact_fills {
namespace {

#define KIT_INLINE [[gnu::always_inline]] inline

constexpr uint32_t kEvenBytes = 0x00FF00FFu;

// Two bytes of a pixel (red and blue, or alpha and green, moved down), each
// in its 16-bit half, times `na`, each product divided by 255 and rounded
// down, in place. A product is at most 255 * 255 = 65025 < 65280, for which
// (x + 1 + (x >> 8)) >> 8 is x / 255 rounded down; the sum stays under
// 65536, so no half carries into the other.
KIT_INLINE uint32_t TwoTimesDiv255(uint32_t pair, uint32_t na) {
  const uint32_t x = pair * na;
  return (x + 0x00010001u + (x >> 8 & kEvenBytes)) >> 8 & kEvenBytes;
}

struct Blend {
  uint32_t na;      // 255 - alpha
  uint32_t colour;  // the premultiplied colour with the alpha, ARGB
  KIT_INLINE uint32_t operator()(uint32_t d) const {
    // Each channel's d * na / 255 is at most na, and the colour's own at most
    // 255 - na, so the sums carry into no other channel.
    return (TwoTimesDiv255(d & kEvenBytes, na) | TwoTimesDiv255(d >> 8 & kEvenBytes, na) << 8) +
           colour;
  }
};

struct Add {
  uint32_t r, g, b;  // the premultiplied colour
  KIT_INLINE uint32_t operator()(uint32_t d) const {
    const auto add = [d](int shift, uint32_t c) { return std::min(255u, (d >> shift & 255) + c); };
    return (d & 0xFF000000u) | add(16, r) << 16 | add(8, g) << 8 | add(0, b);
  }
};

struct Job {
  uint8_t* dst;
  int pitch;
  int width;
  int height;
  SDL_BlendMode mode;
  uint32_t r, g, b, a;  // the colour premultiplied, and the alpha
};

// The job's fields are read once, into locals, so that the inner loop stays
// countable.
template <class Kernel>
KIT_INLINE void Rows(const Job& job, Kernel kernel) {
  uint8_t* row = job.dst;
  const int pitch = job.pitch, width = job.width, height = job.height;
  for (int y = 0; y < height; ++y, row += pitch) {
    auto* __restrict d = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < width; ++x) d[x] = kernel(d[x]);
  }
}

KIT_INLINE void Run(const Job& job) {
  if (job.mode == SDL_BLENDMODE_BLEND) {
    Rows(job, Blend{255 - job.a, job.a << 24 | job.r << 16 | job.g << 8 | job.b});
  } else {
    Rows(job, Add{job.r, job.g, job.b});
  }
}

void RunBaseline(const Job& job) { Run(job); }

[[gnu::target("avx2")]] void RunAvx2(const Job& job) { Run(job); }

// The colour times the alpha: c * a / 255, rounded down.
uint32_t Premultiplied(uint8_t c, uint8_t a) { return uint32_t{c} * a / 255; }

}  // namespace

bool BlendFillArgb8888(void* dst, int pitch, int width, int height, SDL_BlendMode mode, uint8_t r,
                       uint8_t g, uint8_t b, uint8_t a, vector_loops::Loops loops) {
  if (!linked_sdl::MatchesKitPixels()) return false;
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
  if (width <= 0 || height <= 0) return true;
  const Job job{static_cast<uint8_t*>(dst), pitch, width, height, mode,
                Premultiplied(r, a), Premultiplied(g, a), Premultiplied(b, a), a};
  if (vector_loops::UseAvx2(loops)) {
    RunAvx2(job);
  } else {
    RunBaseline(job);
  }
  return true;
}

}  // namespace kit::exact_fills
