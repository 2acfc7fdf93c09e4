// Smooth (bilinear) turns of ARGB8888 pictures with the kit's turn, in
// the best loops for this processor and in the scalar ones, for pictures of
// 25x25 and 64x64 with soft alpha turned by 37 degrees about their middle:
//   Turn/<size>, TurnScalar/<size>
// Each iteration zeroes the destination and turns into it, as the turned
// picture cache does.
//
//   bench_turns [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/draw/picture_turn.h"
#include "kit/sdl/draw/vector_loops.h"

namespace {

using kit::vector_loops::Loops;

void TurnWith(benchmark::State& state, Loops loops) {
  const int size = static_cast<int>(state.range(0));
  std::vector<uint32_t> picture(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = 2 * x - size + 1, dy = 2 * y - size + 1;
      const int d2 = (dx * dx + dy * dy) * 255 / (size * size);
      const uint32_t a = d2 >= 255 ? 0 : static_cast<uint32_t>(255 - d2);
      picture[static_cast<size_t>(y) * size + x] =
          a << 24 | static_cast<uint32_t>(x * 7 + y) % 256 << 16 |
          static_cast<uint32_t>(y * 5) % 256 << 8 | 0x60;
    }
  }
  const double degrees = 37.0;
  const SDL_FPoint centre{size / 2.0f, size / 2.0f};
  const kit::picture_turn::TurnPlan plan =
      kit::picture_turn::PlanTurn(size, size, degrees, centre, true, false, false);
  const SDL_Rect& box = plan.box;
  std::vector<uint32_t> turned(static_cast<size_t>(box.w) * box.h);
  const kit::picture_turn::PixelGrid from{reinterpret_cast<uint8_t*>(picture.data()), size, size,
                                          size * 4};
  const kit::picture_turn::PixelGrid to{reinterpret_cast<uint8_t*>(turned.data()), box.w, box.h,
                                        box.w * 4};
  for (auto _ : state) {
    turned.assign(turned.size(), 0);
    kit::picture_turn::TurnPicture(from, to, plan, loops);
    benchmark::ClobberMemory();
  }
}

void Turn(benchmark::State& state) { TurnWith(state, Loops::kBest); }
void TurnScalar(benchmark::State& state) { TurnWith(state, Loops::kBaseline); }

BENCHMARK(Turn)->Arg(25)->Arg(64);
BENCHMARK(TurnScalar)->Arg(25)->Arg(64);

}  // namespace
