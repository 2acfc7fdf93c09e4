/*

SDL_rotate.c: rotates 32bit or 8bit surfaces

Shamelessly stolen from SDL_gfx by Andreas Schiffler. Original copyright follows:

Copyright (C) 2001-2011  Andreas Schiffler

This software is provided 'as-is', without any express or implied
warranty. In no event will the authors be held liable for any damages
arising from the use of this software.

Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it
freely, subject to the following restrictions:

   1. The origin of this software must not be misrepresented; you must not
   claim that you wrote the original software. If you use this software
   in a product, an acknowledgment in the product documentation would be
   appreciated but is not required.

   2. Altered source versions must be plainly marked as such, and must not be
   misrepresented as being the original software.

   3. This notice may not be removed or altered from any source
   distribution.

Andreas Schiffler -- aschiffler at ferzkopp dot net

*/
// SDL 2.26's software rotation (SDL_rotate.c above), kept so that a turned
// picture can be built once and drawn again with exactly the pixels SDL's
// software renderer makes for every turned draw. Altered from SDL's file:
// only the 32-bit path without a colour key is kept, on plain pixel buffers
// instead of surfaces (the caller makes the zeroed target), in C++. The
// arithmetic is SDL's, statement for statement, so that it rounds the same.
// Where the processor has AVX2, the rows of a smooth turn are made by
// kit/sdl/draw/smooth_turn_avx2.h, eight pixels at a time, to the same pixels.
// Added, not SDL's: the same loops can make only a part of the turned box
// (RotatePart), each row of it only where the picture can land (RowPart).
#include "kit/sdl/draw/sdl_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "kit/sdl/draw/smooth_turn_avx2.h"

namespace kit::sdl_rotation {

bool MatchesLinkedSdl() {
#if defined(__x86_64__)
  static const bool matches = [] {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return linked.major == 2 && linked.minor == 26;
  }();
  return matches;
#else
  return false;
#endif
}

namespace {

/* ---- Internally used structures */

/* !
\brief A 32 bit RGBA pixel.
*/
typedef struct tColorRGBA {
    Uint8 r;
    Uint8 g;
    Uint8 b;
    Uint8 a;
} tColorRGBA;

/* rotate (sx, sy) by (angle, center) into (dx, dy) */
void
rotate(double sx, double sy, double sinangle, double cosangle, const SDL_FPoint *center, double *dx, double *dy) {
    sx -= center->x;
    sy -= center->y;

    *dx = cosangle * sx - sinangle * sy;
    *dy = sinangle * sx + cosangle * sy;

    *dx += center->x;
    *dy += center->y;
}

/* Computes source pointer X/Y increments for a rotation that's a multiple of 90 degrees. */
void
computeSourceIncrements90(const Pixels32 * src, int bpp, int angle, int flipx, int flipy,
                          int *sincx, int *sincy, int *signx, int *signy)
{
    int pitch = flipy ? -src->pitch : src->pitch;
    if (flipx) {
        bpp = -bpp;
    }
    switch (angle) { /* 0:0 deg, 1:90 deg, 2:180 deg, 3:270 deg */
    case 0: *sincx = bpp; *sincy = pitch - src->w * *sincx; *signx = *signy = 1; break;
    case 1: *sincx = -pitch; *sincy = bpp - *sincx * src->h; *signx = 1; *signy = -1; break;
    case 2: *sincx = -bpp; *sincy = -src->w * *sincx - pitch; *signx = *signy = -1; break;
    case 3: default: *sincx = pitch; *sincy = -*sincx * src->h - bpp; *signx = -1; *signy = 1; break;
    }
    if (flipx) {
        *signx = -*signx;
    }
    if (flipy) {
        *signy = -*signy;
    }
}

/* Performs a relatively fast rotation/flip when the angle is a multiple of 90 degrees. */
void
transformSurfaceRGBA90(const Pixels32 * src, const Pixels32 * dst, int angle, int flipx, int flipy)
{
    typedef tColorRGBA pixelType;
    int dy, dincy = dst->pitch - dst->w*static_cast<int>(sizeof(pixelType)), sincx, sincy, signx, signy;
    const Uint8 *sp = src->pixels;
    Uint8 *dp = dst->pixels, *de;

    computeSourceIncrements90(src, sizeof(pixelType), angle, flipx, flipy, &sincx, &sincy, &signx, &signy);
    if (signx < 0) sp += (src->w-1)*sizeof(pixelType);
    if (signy < 0) sp += (src->h-1)*src->pitch;

    for (dy = 0; dy < dst->h; sp += sincy, dp += dincy, dy++) {
        if (sincx == sizeof(pixelType)) { /* if advancing src and dest equally, use SDL_memcpy */
            std::memcpy(dp, sp, dst->w*sizeof(pixelType));
            sp += dst->w*sizeof(pixelType);
            dp += dst->w*sizeof(pixelType);
        } else {
            for (de = dp + dst->w*sizeof(pixelType); dp != de; sp += sincx, dp += sizeof(pixelType)) {
                std::memcpy(dp, sp, sizeof(pixelType));
            }
        }
    }
}

// Not SDL's: for a turn of only part of the box, one row of that part. The
// row's source position (*sdx, *sdy) at the box's left edge moves to the
// part's left edge, `offset` pixels on, as SDL's loop would have moved it;
// then [*first, *end) is cut down to the pixels of the part whose source
// position can lie in the picture (a pixel or more to spare), *sdx and *sdy
// moving on to *first. The rest of the row stays clear, as SDL leaves
// pixels that read nothing; *span says where it is not.
void
RowPart(const Pixels32 * src, int offset, int icos, int isin, int *sdx, int *sdy,
        int *first, int *end, ShownSpan *span)
{
    const int64_t along_x = int64_t{*sdx} + int64_t{offset} * icos;
    const int64_t along_y = int64_t{*sdy} + int64_t{offset} * isin;
    // The x of [*first, *end) at which start + x * step lies in [lo, hi].
    const auto narrow = [&](int64_t start, int64_t step, int64_t lo, int64_t hi) {
        if (step == 0) {
            if (start < lo || start > hi) *end = *first;
            return;
        }
        double from = static_cast<double>(lo - start) / static_cast<double>(step);
        double to = static_cast<double>(hi - start) / static_cast<double>(step);
        if (step < 0) std::swap(from, to);
        *first = static_cast<int>(std::clamp(std::floor(from) - 1.0, static_cast<double>(*first),
                                             static_cast<double>(*end)));
        *end = static_cast<int>(std::clamp(std::ceil(to) + 2.0, static_cast<double>(*first),
                                           static_cast<double>(*end)));
    };
    constexpr int64_t one = int64_t{1} << 16;
    narrow(along_x, icos, -2 * one, (int64_t{src->w} + 2) * one);
    narrow(along_y, isin, -2 * one, (int64_t{src->h} + 2) * one);
    *sdx = static_cast<int>(along_x + int64_t{*first} * icos);
    *sdy = static_cast<int>(along_y + int64_t{*first} * isin);
    *span = *first < *end ? ShownSpan{*first, *end} : ShownSpan{};
}

/* !
\brief Internal 32 bit rotozoomer with optional anti-aliasing.

Rotates and zooms 32 bit RGBA/ABGR 'src' surface to 'dst' surface based on the control
parameters by scanning the destination surface and applying optionally anti-aliasing
by bilinear interpolation.
Assumes src and dst surfaces are of 32 bit depth.
Assumes dst surface was allocated with the correct dimensions.
*/
void
transformSurfaceRGBA(const Pixels32 * src, const Pixels32 * dst, int isin, int icos,
        int flipx, int flipy, int smooth,
        const SDL_Rect *rect_dest,
        const SDL_FPoint *center, vector_loops::Loops loops,
        const SDL_Rect *part, ShownSpan *spans)
{
    int sw, sh;
    int cx, cy;
    tColorRGBA c00, c01, c10, c11, cswap;
    tColorRGBA *pc;
    const tColorRGBA *sp;
    int gap;
    const int fp_half = (1<<15);

    /*
    * Variable setup
    */
    sw = src->w - 1;
    sh = src->h - 1;
    pc = reinterpret_cast<tColorRGBA*>(dst->pixels);
    gap = dst->pitch - dst->w * 4;
    cx = (int)(center->x * 65536.0);
    cy = (int)(center->y * 65536.0);

    /*
    * Switch between interpolating and non-interpolating code
    */
    if (smooth) {
        const bool avx2 = vector_loops::UseAvx2(loops);
        const smooth_turn::Source source{src->pixels, src->w, src->h, src->pitch,
                                         flipx != 0, flipy != 0, icos, isin};
        int y;
        for (y = 0; y < dst->h; y++) {
            int x;
            double src_x = (rect_dest->x + 0 + 0.5 - center->x);
            double src_y = (rect_dest->y + (part->y + y) + 0.5 - center->y);
            int sdx = (int)((icos * src_x - isin * src_y) + cx - fp_half);
            int sdy = (int)((isin * src_x + icos * src_y) + cy - fp_half);
            int first = 0, end = dst->w;
            if (spans) {
                RowPart(src, part->x, icos, isin, &sdx, &sdy, &first, &end, &spans[y]);
                std::memset(pc + first, 0, static_cast<size_t>(end - first) * sizeof(*pc));
            }
            pc += first;
            if (avx2) {
                smooth_turn::RowAvx2(source, sdx, sdy, reinterpret_cast<Uint32 *>(pc), end - first);
                pc = reinterpret_cast<tColorRGBA *>(reinterpret_cast<Uint8 *>(pc + (dst->w - first)) + gap);
                continue;
            }
            for (x = first; x < end; x++) {
                int dx = (sdx >> 16);
                int dy = (sdy >> 16);
                if (flipx) dx = sw - dx;
                if (flipy) dy = sh - dy;
                if ((dx > -1) && (dy > -1) && (dx < (src->w-1)) && (dy < (src->h-1))) {
                    int ex, ey;
                    int t1, t2;
                    sp = reinterpret_cast<const tColorRGBA *>(src->pixels + src->pitch * dy) + dx;
                    c00 = *sp;
                    sp += 1;
                    c01 = *sp;
                    sp += (src->pitch/4);
                    c11 = *sp;
                    sp -= 1;
                    c10 = *sp;
                    if (flipx) {
                        cswap = c00; c00=c01; c01=cswap;
                        cswap = c10; c10=c11; c11=cswap;
                    }
                    if (flipy) {
                        cswap = c00; c00=c10; c10=cswap;
                        cswap = c01; c01=c11; c11=cswap;
                    }
                    /*
                    * Interpolate colors
                    */
                    ex = (sdx & 0xffff);
                    ey = (sdy & 0xffff);
                    t1 = ((((c01.r - c00.r) * ex) >> 16) + c00.r) & 0xff;
                    t2 = ((((c11.r - c10.r) * ex) >> 16) + c10.r) & 0xff;
                    pc->r = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
                    t1 = ((((c01.g - c00.g) * ex) >> 16) + c00.g) & 0xff;
                    t2 = ((((c11.g - c10.g) * ex) >> 16) + c10.g) & 0xff;
                    pc->g = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
                    t1 = ((((c01.b - c00.b) * ex) >> 16) + c00.b) & 0xff;
                    t2 = ((((c11.b - c10.b) * ex) >> 16) + c10.b) & 0xff;
                    pc->b = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
                    t1 = ((((c01.a - c00.a) * ex) >> 16) + c00.a) & 0xff;
                    t2 = ((((c11.a - c10.a) * ex) >> 16) + c10.a) & 0xff;
                    pc->a = static_cast<Uint8>((((t2 - t1) * ey) >> 16) + t1);
                }
                sdx += icos;
                sdy += isin;
                pc++;
            }
            pc += dst->w - end;
            pc = reinterpret_cast<tColorRGBA *>(reinterpret_cast<Uint8 *>(pc) + gap);
        }
    } else {
        int y;
        for (y = 0; y < dst->h; y++) {
            int x;
            double src_x = (rect_dest->x + 0 + 0.5 - center->x);
            double src_y = (rect_dest->y + (part->y + y) + 0.5 - center->y);
            int sdx = (int)((icos * src_x - isin * src_y) + cx - fp_half);
            int sdy = (int)((isin * src_x + icos * src_y) + cy - fp_half);
            int first = 0, end = dst->w;
            if (spans) {
                RowPart(src, part->x, icos, isin, &sdx, &sdy, &first, &end, &spans[y]);
                std::memset(pc + first, 0, static_cast<size_t>(end - first) * sizeof(*pc));
            }
            pc += first;
            for (x = first; x < end; x++) {
                int dx = (sdx >> 16);
                int dy = (sdy >> 16);
                if ((unsigned)dx < (unsigned)src->w && (unsigned)dy < (unsigned)src->h) {
                    if(flipx) dx = sw - dx;
                    if(flipy) dy = sh - dy;
                    *pc = *(reinterpret_cast<const tColorRGBA *>(src->pixels + src->pitch * dy) + dx);
                }
                sdx += icos;
                sdy += isin;
                pc++;
            }
            pc += dst->w - end;
            pc = reinterpret_cast<tColorRGBA *>(reinterpret_cast<Uint8 *>(pc) + gap);
        }
    }
}

}  // namespace

void
TurnedSizeTrig(int width, int height, double angle, const SDL_FPoint *center,
               SDL_Rect *rect_dest, double *cangle, double *sangle)
{
    int minx, maxx, miny, maxy;
    double radangle;
    double x0, x1, x2, x3;
    double y0, y1, y2, y3;
    double sinangle;
    double cosangle;

    radangle = angle * (M_PI / 180.0);
    sinangle = SDL_sin(radangle);
    cosangle = SDL_cos(radangle);

    /*
     * Determine destination width and height by rotating a source box, at pixel center
     */
    rotate(0.5,         0.5,          sinangle, cosangle, center, &x0, &y0);
    rotate(width - 0.5, 0.5,          sinangle, cosangle, center, &x1, &y1);
    rotate(0.5,         height - 0.5, sinangle, cosangle, center, &x2, &y2);
    rotate(width - 0.5, height - 0.5, sinangle, cosangle, center, &x3, &y3);

    minx = (int)SDL_floor( SDL_min( SDL_min(x0, x1), SDL_min(x2, x3) ) );
    maxx = (int)SDL_ceil(  SDL_max( SDL_max(x0, x1), SDL_max(x2, x3) ) );

    miny = (int)SDL_floor( SDL_min( SDL_min(y0, y1), SDL_min(y2, y3) ) );
    maxy = (int)SDL_ceil(  SDL_max( SDL_max(y0, y1), SDL_max(y2, y3) ) );

    rect_dest->w = maxx - minx;
    rect_dest->h = maxy - miny;
    rect_dest->x = minx;
    rect_dest->y = miny;

    /* reverse the angle because our rotations are clockwise */
    *sangle = -sinangle;
    *cangle = cosangle;

    {
        /* The trig code below gets the wrong size (due to FP inaccuracy?) when angle is a multiple of 90 degrees */
        int angle90 = (int)(angle/90);
        if(angle90 == angle/90) { /* if the angle is a multiple of 90 degrees */
            angle90 %= 4;
            if(angle90 < 0) angle90 += 4; /* 0:0 deg, 1:90 deg, 2:180 deg, 3:270 deg */
            if(angle90 & 1) {
                rect_dest->w  = height;
                rect_dest->h = width;
                *cangle = 0;
                *sangle = angle90 == 1 ? -1 : 1; /* reversed because our rotations are clockwise */
            } else {
                rect_dest->w  = width;
                rect_dest->h = height;
                *cangle = angle90 == 0 ? 1 : -1;
                *sangle = 0;
            }
        }
    }
}

void
RotatePixels(const Pixels32& src, const Pixels32& dst, double angle, int smooth, int flipx, int flipy,
             const SDL_Rect *rect_dest, double cangle, double sangle, const SDL_FPoint *center,
             vector_loops::Loops loops)
{
    int angle90;
    double sangleinv, cangleinv;

    /* Calculate target factors from sine/cosine and zoom */
    sangleinv = sangle*65536.0;
    cangleinv = cangle*65536.0;

    /* check if the rotation is a multiple of 90 degrees so we can take a fast path and also somewhat reduce
     * the off-by-one problem in transformSurfaceRGBA that expresses itself when the rotation is near
     * multiples of 90 degrees.
     */
    angle90 = (int)(angle/90);
    if (angle90 == angle/90) {
        angle90 %= 4;
        if (angle90 < 0) angle90 += 4; /* 0:0 deg, 1:90 deg, 2:180 deg, 3:270 deg */
    } else {
        angle90 = -1;
    }

    /* Call the 32-bit transformation routine to do the rotation */
    if (angle90 >= 0) {
        transformSurfaceRGBA90(&src, &dst, angle90, flipx, flipy);
    } else {
        const SDL_Rect whole{0, 0, dst.w, dst.h};
        transformSurfaceRGBA(&src, &dst, (int)sangleinv, (int)cangleinv,
                              flipx, flipy, smooth, rect_dest, center, loops, &whole, nullptr);
    }
}

bool
RotatePart(const Pixels32& src, const Pixels32& dst, double angle, int smooth, int flipx, int flipy,
           const SDL_Rect *rect_dest, double cangle, double sangle, const SDL_FPoint *center,
           const SDL_Rect& part, ShownSpan *spans, vector_loops::Loops loops)
{
    // The same steps as RotatePixels, for a turn that is not a whole number
    // of quarters.
    const double sangleinv = sangle*65536.0;
    const double cangleinv = cangle*65536.0;
    const int angle90 = (int)(angle/90);
    if (angle90 == angle/90) return false;
    if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.w > rect_dest->w - part.x ||
        part.h > rect_dest->h - part.y || dst.w != part.w || dst.h != part.h) {
        return false;
    }
    transformSurfaceRGBA(&src, &dst, (int)sangleinv, (int)cangleinv,
                          flipx, flipy, smooth, rect_dest, center, loops, &part, spans);
    return true;
}

}  // namespace kit::sdl_rotation
