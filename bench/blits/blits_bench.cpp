// Upright ARGB8888 blits onto a 640x480 ARGB8888 canvas, as SDL_BlitSurface
// does them and as the exact blitters do (the best loops for this processor
// and the baseline ones), for 64x64 and 256x256 pictures with soft alpha:
//   Sdl/<case>/<size>, Exact/<case>/<size>, ExactBaseline/<case>/<size>
// where <case> is 0 for alpha blending, 1 for blending with a colour and
// alpha modulation, 2 for additive blending with a colour modulation, 3 for
// blending with an alpha modulation alone (a fading glow).
//
//   bench_blits [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "kit/sdl/draw/exact_blits.h"

namespace {

using kit::vector_loops::Loops;
using kit::exact_blits::Modulation;

struct Case {
  SDL_BlendMode mode;
  Modulation mod;
};

constexpr Case kCases[] = {
    {SDL_BLENDMODE_BLEND, {}},
    {SDL_BLENDMODE_BLEND, {30, 30, 255, 155}},
    {SDL_BLENDMODE_ADD, {255, 192, 96, 255}},
    {SDL_BLENDMODE_BLEND, {255, 255, 255, 155}},
};

struct Scene {
  SDL_Surface* picture;
  SDL_Surface* canvas;
  SDL_Rect at;

  Scene(int size, const Case& c) {
    picture = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture || !canvas) std::abort();
    // A glow: alpha falls from the centre to nothing at the edges, with
    // opaque and clear pixels among the soft ones.
    for (int y = 0; y < size; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                              y * picture->pitch);
      for (int x = 0; x < size; ++x) {
        const int dx = 2 * x - size + 1, dy = 2 * y - size + 1;
        const int d2 = (dx * dx + dy * dy) * 255 / (size * size);
        const uint32_t a = d2 >= 255 ? 0 : d2 < 40 ? 255 : static_cast<uint32_t>(255 - d2);
        row[x] = a << 24 | static_cast<uint32_t>(x * 7 + y) % 256 << 16 |
                 static_cast<uint32_t>(y * 5) % 256 << 8 | 0x60;
      }
    }
    auto* px = static_cast<uint32_t*>(canvas->pixels);
    for (int i = 0; i < 640 * 480; ++i) px[i] = 0xFF000000u | (static_cast<uint32_t>(i) * 40503u);
    SDL_SetSurfaceBlendMode(picture, c.mode);
    SDL_SetSurfaceColorMod(picture, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(picture, c.mod.a);
    at = SDL_Rect{100, 100, size, size};
  }
  ~Scene() {
    SDL_FreeSurface(picture);
    SDL_FreeSurface(canvas);
  }
};

void Sdl(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(1)), kCases[state.range(0)]);
  for (auto _ : state) {
    SDL_Rect at = scene.at;
    SDL_BlitSurface(scene.picture, nullptr, scene.canvas, &at);
    benchmark::ClobberMemory();
  }
}

void ExactWith(benchmark::State& state, Loops loops) {
  const Case& c = kCases[state.range(0)];
  Scene scene(static_cast<int>(state.range(1)), c);
  auto* target = static_cast<uint8_t*>(scene.canvas->pixels) + scene.at.y * scene.canvas->pitch +
                 scene.at.x * 4;
  for (auto _ : state) {
    if (!kit::exact_blits::BlitArgb8888(scene.picture->pixels, scene.picture->pitch, target,
                                        scene.canvas->pitch, scene.at.w, scene.at.h, c.mode,
                                        c.mod, {}, loops)) {
      state.SkipWithError("not an SDL these blitters copy");
      break;
    }
    benchmark::ClobberMemory();
  }
}

void Exact(benchmark::State& state) { ExactWith(state, Loops::kBest); }
void ExactBaseline(benchmark::State& state) { ExactWith(state, Loops::kBaseline); }

void Sizes(benchmark::internal::Benchmark* b) {
  for (int c = 0; c < 4; ++c) {
    for (int size : {64, 256}) b->Args({c, size});
  }
}

BENCHMARK(Sdl)->Apply(Sizes);
BENCHMARK(Exact)->Apply(Sizes);
BENCHMARK(ExactBaseline)->Apply(Sizes);

}  // namespace
