// The part of a smooth scale: SDL 2.26's linear stretch (SDL_stretch.c, the
// SSE2 path that x86-64 builds take) worked out for any one output pixel
// rather than in order from the first. Per axis, output pixel i reads at the
// 16.16 position x0 + i * step, with step = (src << 16) / dst and x0 half a
// step less half a pixel; positions before the first pixel read the first
// (the left pad), those past the second last read the last (the right pad).
// Each output channel is the two rows blended with 7-bit weights, then the
// two columns, with nothing rounded away between (SDL's SSE2 loop keeps the
// 16-bit sums), and the result shifted down by 14.
#include "kit/sdl/linear_stretch.h"

#include <algorithm>
#include <cstddef>

#include "kit/sdl/sdl_rotation.h"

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

// A pixel's four channels spread to 32 bits each, in two pairs.
inline uint64_t HighPair(uint32_t p) {
  return static_cast<uint64_t>(p >> 24) << 32 | ((p >> 8) & 0xFF);
}
inline uint64_t LowPair(uint32_t p) {
  return static_cast<uint64_t>((p >> 16) & 0xFF) << 32 | (p & 0xFF);
}

}  // namespace

bool LinearStretch::Stretch(const SDL_Surface& src, const SDL_Rect& cell, int dst_w, int dst_h,
                            const SDL_Rect& window, uint32_t* out, int out_pitch) {
  if (!sdl_rotation::MatchesLinkedSdl()) return false;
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
  const Axis across = AxisOf(cell.w, dst_w);
  const Axis down = AxisOf(cell.h, dst_h);

  columns_.resize(static_cast<size_t>(window.w));
  for (int x = 0; x < window.w; ++x) {
    Column& column = columns_[static_cast<size_t>(x)];
    ReadAt(across, window.x + x, &column.index, &column.weight);
  }
  // The source columns the window reads, its right neighbours included.
  const int first = columns_.front().index;
  const int last = columns_.back().index + 1;
  const size_t span = static_cast<size_t>(last - first + 1);
  blended_.resize(span * 2);

  const auto* pixels = static_cast<const uint8_t*>(src.pixels) +
                       static_cast<ptrdiff_t>(cell.y) * src.pitch +
                       static_cast<ptrdiff_t>(cell.x + first) * 4;
  for (int y = 0; y < window.h; ++y) {
    // A row past the second last reads the last alone (one before the first
    // reads the first, weighting the second nothing).
    int32_t row = 0, weight = 0;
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
    const uint64_t wTop = static_cast<uint64_t>(kFracOne - weight);
    const uint64_t wBottom = static_cast<uint64_t>(weight);
    for (size_t i = 0; i < span; ++i) {
      blended_[2 * i] = HighPair(top[i]) * wTop + HighPair(bottom[i]) * wBottom;
      blended_[2 * i + 1] = LowPair(top[i]) * wTop + LowPair(bottom[i]) * wBottom;
    }
    auto* to = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                           static_cast<ptrdiff_t>(y) * out_pitch);
    const uint64_t* const v = blended_.data();
    for (int x = 0; x < window.w; ++x) {
      const Column column = columns_[static_cast<size_t>(x)];
      const size_t at = static_cast<size_t>(column.index - first) * 2;
      const uint64_t wRight = static_cast<uint64_t>(column.weight);
      const uint64_t wLeft = static_cast<uint64_t>(kFracOne) - wRight;
      const uint64_t high = (v[at] * wLeft + v[at + 2] * wRight) >> (2 * kPrecision);
      const uint64_t low = (v[at + 1] * wLeft + v[at + 3] * wRight) >> (2 * kPrecision);
      to[x] = static_cast<uint32_t>(high >> 32) << 24 | static_cast<uint32_t>(low >> 32) << 16 |
              static_cast<uint32_t>(high & 0xFF) << 8 | static_cast<uint32_t>(low & 0xFF);
    }
  }
  return true;
}

}  // namespace kit
