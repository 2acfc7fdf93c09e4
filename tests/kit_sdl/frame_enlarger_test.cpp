// The frame enlarged into a larger rectangle: at a whole-number scale every
// pixel becomes a square of itself; at any other size each output pixel is
// the linear mix of the source pixels around its centre (within rounding of
// a reference worked out in doubles), the edges hold the edge pixels, one
// colour stays that colour, and a new frame of the same size shows no row of
// the last. Both versions of the loops give the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kit/sdl/draw/frame_enlarger.h"

namespace kit::testing {
namespace {

using vector_loops::Loops;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Picture Random(int w, int h, uint32_t seed) {
  std::mt19937 random(seed);
  Picture p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (uint32_t& pixel : p.pixels) pixel = random();
  return p;
}

// `from` enlarged to w x h, written into a surface with a pitch padded by
// `pad` pixels, whose padding must stay untouched (without, rows of a
// multiple of four pixels start on 16 bytes, as a window's do).
Picture Enlarged(FrameEnlarger& enlarger, Picture& from, int w, int h, Loops loops,
                 int pad = 3) {
  const int kPad = pad;
  constexpr uint32_t kUntouched = 0xDEADBEEFu;
  std::vector<uint32_t> room(static_cast<size_t>(w + kPad) * h, kUntouched);
  enlarger.Enlarge(PixelRows{reinterpret_cast<uint8_t*>(from.pixels.data()), from.w * 4, from.w, from.h},
                   PixelRows{reinterpret_cast<uint8_t*>(room.data()), (w + kPad) * 4, w, h}, loops);
  Picture out{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w + kPad; ++x) {
      const uint32_t pixel = room[static_cast<size_t>(y) * (w + kPad) + x];
      if (x < w) {
        out.pixels.push_back(pixel);
      } else {
        EXPECT_EQ(pixel, kUntouched) << "padding of row " << y;
      }
    }
  }
  return out;
}

// The linear mix around output pixel (x, y), byte `shift`, in doubles.
double Reference(const Picture& from, int w, int h, int x, int y, int shift) {
  const auto tap = [](int at, int from, int to, int* first, int* second, double* weight) {
    const double centre = std::clamp((at + 0.5) * from / to - 0.5, 0.0, from - 1.0);
    *first = static_cast<int>(centre);
    *second = std::min(*first + 1, from - 1);
    *weight = centre - *first;
  };
  int x0, x1, y0, y1;
  double fx, fy;
  tap(x, from.w, w, &x0, &x1, &fx);
  tap(y, from.h, h, &y0, &y1, &fy);
  const auto byte = [&](int px, int py) { return double(from.At(px, py) >> shift & 255); };
  const double upper = byte(x0, y0) * (1 - fx) + byte(x1, y0) * fx;
  const double lower = byte(x0, y1) * (1 - fx) + byte(x1, y1) * fx;
  return upper * (1 - fy) + lower * fy;
}

TEST(FrameEnlargerTest, WholeScalesMakeSquaresOfEachPixel) {
  struct Case {
    int w, h, scale;
  };
  for (const Case c : {Case{640, 480, 2}, Case{7, 5, 3}, Case{9, 4, 1}, Case{5, 3, 4}}) {
    Picture from = Random(c.w, c.h, 11);
    for (Loops loops : {Loops::kBest, Loops::kBaseline}) {
      for (const int pad : {3, 0}) {
        FrameEnlarger enlarger;
        const Picture out = Enlarged(enlarger, from, c.w * c.scale, c.h * c.scale, loops, pad);
        for (int y = 0; y < out.h; ++y) {
          for (int x = 0; x < out.w; ++x) {
            if (out.At(x, y) != from.At(x / c.scale, y / c.scale)) {
              ADD_FAILURE() << c.w << "x" << c.h << " times " << c.scale << ", padded by " << pad
                            << ", at " << x << "," << y;
              return;
            }
          }
        }
      }
    }
  }
}

TEST(FrameEnlargerTest, OtherSizesMixLinearly) {
  struct Case {
    int fromW, fromH, w, h;
  };
  // A full-HD screen's rectangle, a 1024 x 768 one, sizes across and down
  // that are not the same multiple, odd sizes, and smaller than the source.
  const Case cases[] = {{640, 480, 1440, 1080}, {640, 480, 1024, 768}, {64, 48, 128, 144},
                        {7, 5, 23, 11},         {40, 30, 25, 17},      {1, 1, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                 std::to_string(c.w) + "x" + std::to_string(c.h));
    Picture from = Random(c.fromW, c.fromH, 5);
    FrameEnlarger best, baseline;
    const Picture out = Enlarged(best, from, c.w, c.h, Loops::kBest);
    EXPECT_EQ(out.pixels, Enlarged(baseline, from, c.w, c.h, Loops::kBaseline).pixels);
    double worst = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        for (int shift = 0; shift < 32; shift += 8) {
          const double off = std::abs((out.At(x, y) >> shift & 255) - Reference(from, c.w, c.h, x, y, shift));
          worst = std::max(worst, off);
        }
      }
    }
    // The weights are whole 256ths and each of the two passes rounds.
    EXPECT_LE(worst, 2.5);
    // Enlarged, the corners sample the corner pixels alone.
    if (c.w >= c.fromW && c.h >= c.fromH) {
      EXPECT_EQ(out.At(0, 0), from.At(0, 0));
      EXPECT_EQ(out.At(c.w - 1, c.h - 1), from.At(c.fromW - 1, c.fromH - 1));
    }
  }
}

TEST(FrameEnlargerTest, OneColourStaysItsColour) {
  Picture from{64, 48, std::vector<uint32_t>(64 * 48, 0x80FF017Fu)};
  FrameEnlarger enlarger;
  const Picture out = Enlarged(enlarger, from, 150, 107, Loops::kBest);
  EXPECT_EQ(out.pixels, std::vector<uint32_t>(150 * 107, 0x80FF017Fu));
}

TEST(FrameEnlargerTest, ANewFrameShowsNothingOfTheLast) {
  struct Case {
    int fromW, fromH, w, h;
  };
  // Linear, whole, and a single row, whose last frame ends where the next
  // one starts.
  for (const Case c : {Case{640, 480, 1440, 1080}, Case{640, 480, 1280, 960}, Case{3, 1, 7, 3}}) {
    Picture first = Random(c.fromW, c.fromH, 1), second = Random(c.fromW, c.fromH, 2);
    FrameEnlarger reused, fresh;
    Enlarged(reused, first, c.w, c.h, Loops::kBest);
    EXPECT_EQ(Enlarged(reused, second, c.w, c.h, Loops::kBest).pixels,
              Enlarged(fresh, second, c.w, c.h, Loops::kBest).pixels)
        << c.w << "x" << c.h;
  }
}

TEST(FrameEnlargerTest, RowsThatDoNotStartOnFourBytesAreLeftAlone) {
  // The AVX2 filter streams 32-byte stores from the first pixel on 32
  // bytes, which rows off four bytes never reach: such rows are refused.
  Picture from = Random(64, 48, 3);
  const int w = 150, h = 107;
  for (const Loops loops : {Loops::kBaseline, Loops::kBest}) {
    for (const int offset : {1, 2}) {
      // A pitch of w * 4 + offset bytes: every row but the first off.
      std::vector<uint8_t> room(static_cast<size_t>(w * 4 + offset) * h + 4, 0xA5);
      FrameEnlarger enlarger;
      EXPECT_FALSE(enlarger.Enlarge(
          PixelRows{reinterpret_cast<uint8_t*>(from.pixels.data()), from.w * 4, from.w, from.h},
          PixelRows{room.data(), w * 4 + offset, w, h}, loops));
      // The first pixel off.
      EXPECT_FALSE(enlarger.Enlarge(
          PixelRows{reinterpret_cast<uint8_t*>(from.pixels.data()), from.w * 4, from.w, from.h},
          PixelRows{room.data() + offset, w * 4, w, h - 1}, loops));
      EXPECT_EQ(room, std::vector<uint8_t>(room.size(), 0xA5));
    }
  }
}

}  // namespace
}  // namespace kit::testing
