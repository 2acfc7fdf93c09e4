// The exact blits' kernels eight pixels at a time with AVX2, each channel in
// a 16-bit lane as SDL's MMX code holds them: the same pixels, bit for bit,
// as the one-pixel kernels of kit/sdl/draw/exact_blits.cpp, which calls these
// where the processor has AVX2 and finishes each row itself.
#pragma once

#include <cstdint>

#include "kit/sdl/draw/exact_blits.h"

namespace kit::exact_blits::avx2 {

// Each blends the source pixels of a row onto the destination's from `from`
// on, eight at a time, with the modulation `mod`, and returns the first
// pixel it left (fewer than eight before `to`). Only for a processor with
// AVX2.

// Alpha blending without a modulation (SDL's per-pixel alpha arithmetic,
// shifts by 8); `mod` is none.
int PixelAlphaRow(const uint32_t* s, uint32_t* d, int from, int to, Modulation mod);
// Alpha blending with a colour and alpha modulation (divisions by 255).
int ModulateBlendRow(const uint32_t* s, uint32_t* d, int from, int to, Modulation mod);
// Additive blending with a modulation, none being 255 everywhere.
int ModulateAddRow(const uint32_t* s, uint32_t* d, int from, int to, Modulation mod);

}  // namespace kit::exact_blits::avx2
