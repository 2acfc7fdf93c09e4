// Enlarging the finished frame into the rectangle of a window larger than
// the screen (full screen): each pixel a square of whole pixels where the
// rectangle is a whole number of times the screen in both directions, linear
// filtering at any other size. Loops the compiler vectorises, with an AVX2
// version where the processor has it; the tables and rows they work from are
// made once per size, so that a frame allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/sdl/draw/vector_loops.h"

namespace kit {

// 4-byte pixels, rows `pitch` bytes apart. The pixels are read and written
// as 32-bit words, AVX2 streamed stores among them: the first pixel and the
// pitch must be multiples of four bytes (as a window's surface of 4-byte
// pixels always has them).
struct PixelRows {
  uint8_t* pixels;
  ptrdiff_t pitch;
  int w, h;
};

class FrameEnlarger {
 public:
  // Fills all of `to` with `from` scaled to its size (copied as it is at
  // the same size). Each byte of a pixel (the colours and the fourth) is
  // scaled on its own, so any order of them serves, as long as both sides
  // have the same. False, writing nothing, when the rows of either side do
  // not start on four bytes.
  bool Enlarge(const PixelRows& from, const PixelRows& to,
               vector_loops::Loops loops = vector_loops::Loops::kBest);

 private:
  // For each pixel along one side of the output: the two source pixels it
  // lies between and the weight of the second, 0 to 256.
  struct Taps {
    std::vector<uint32_t> first, second, weight;
    void Make(int from, int to);
  };
  // The source row `y` scaled across, kept in one of two rows (not the one
  // that holds row `keep`).
  const uint32_t* RowAcross(const PixelRows& from, int y, int keep, bool avx2);

  int fromW_ = 0, fromH_ = 0, toW_ = 0, toH_ = 0;
  int whole_ = 0;  // the whole-number scale, or 0
  Taps across_, down_;
  std::vector<uint32_t> rows_[2];
  int rowOf_[2] = {-1, -1};  // which source row each kept row holds
};

}  // namespace kit
