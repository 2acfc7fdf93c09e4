// Images and the draw state: loading through the file layer, the four draw
// forms, blend modes and brightness, the screen image, capture and the PNG
// screenshot. Draws take cheap ways where SDL's software renderer would do
// much more work for the same pixels: pictures known at load to be opaque or
// of one colour, mirrored copies, draws off the screen, large turned or
// scaled draws, and turned draws repeated from frame to frame (kept turned,
// kit/sdl/draw/turned_picture_cache.h). On the software renderer the screen is a
// surface the kit owns (the canvas), and blended upright draws of loaded
// pictures are blitted onto it directly from their kept pixels.
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/file_access.h"
#include "kit/sdl/draw/canvas_blit.h"
#include "kit/sdl/draw/draw_area.h"
#include "kit/sdl/draw/image_header.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/draw/texture_pixels.h"

namespace kit {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// The widest or tallest picture that loads (256 MB as 32-bit pixels).
constexpr int kMaxImageSide = 8192;

// The rectangle between two corners given in any order.
SDL_Rect BetweenCorners(int x1, int y1, int x2, int y2) {
  return SDL_Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

SDL_RendererFlip Flip(int flipX, int flipY) {
  return static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                       (flipY ? SDL_FLIP_VERTICAL : 0));
}

// A turned or scaled draw is large when SDL's software renderer would build
// a picture of at least this many pixels to draw it (it scales and turns the
// whole picture before it clips).
constexpr double kLargeDrawPixels = 256.0 * 256.0;
// Turned draws up to this scale may be drawn as textured triangles, which
// sample the nearest pixel; larger ones would show the pixels as blocks.
constexpr double kMostTriangleScale = 1.0;
// The side in source pixels of the tiles a picture drawn as triangles is cut
// into.
constexpr int kTileSide = 32;
// Whole source pixels kept beyond the screen's edge when only the visible
// part of a scaled picture is drawn, so that filtering at the edge is as
// before.
constexpr int kVisibleMargin = 1;

// How much more work than the pixels it changes SDL's software renderer must
// do for a large draw before a cheap way pays: a turned draw drawn as
// triangles the screen shows less than half of, an unturned scaled one of
// which the screen hides a tenth or more.
constexpr double kMostlyHidden = 2.0;
constexpr double kPartlyHidden = 1.1;

// Whether the software renderer would do more than `share` times the work
// for a large draw than the pixels it changes.
bool LargeAndHidden(const DrawArea& area, int w, int h, double scale, int screenW, int screenH,
                    double share) {
  const double work = area.Width() * area.Height();
  const double covered =
      std::min(w * scale * (h * scale), area.VisibleArea(screenW, screenH));
  return work >= kLargeDrawPixels && work > share * covered;
}

// The source rectangle that SDL draws for `src` (or the whole picture): the
// part of it inside the picture. False when nothing of it is.
bool CellInside(const SDL_Rect* src, int width, int height, SDL_Rect* cell) {
  const SDL_Rect whole{0, 0, width, height};
  if (!src) {
    *cell = whole;
    return true;
  }
  return SDL_IntersectRect(src, &whole, cell) == SDL_TRUE;
}

// A texture coordinate that the software renderer turns back into exactly
// the pixel column or row `at` of a picture `size` pixels across.
float TexCoord(int at, int size) {
  return at >= size ? 1.0f : (static_cast<float>(at) + 0.25f) / static_cast<float>(size);
}

// The run [first, last) of source pixels along one axis that can reach the
// screen, counted from the start of the drawn picture; `start` and `length`
// are where the picture is drawn along that axis.
void VisibleRun(double start, double length, int pixels, int screen, int* first, int* last) {
  const double step = length / pixels;
  const double from = (std::max(start, 0.0) - start) / step;
  const double to = (std::min(start + length, static_cast<double>(screen)) - start) / step;
  *first = std::clamp(static_cast<int>(std::floor(from)) - kVisibleMargin, 0, pixels);
  *last = std::clamp(static_cast<int>(std::ceil(to)) + kVisibleMargin, 0, pixels);
}

// Whether `src` (nullptr for the whole picture) lies wholly inside a picture
// of width x height; SDL cuts a cell that does not, and the draw with it.
bool WhollyInside(const SDL_Rect* src, int width, int height) {
  return !src || (src->x >= 0 && src->y >= 0 && src->w <= width - src->x &&
                  src->h <= height - src->y);
}

// What an ARGB picture is made of: whether every pixel is opaque, and whether
// they are all one colour.
void Survey(const SDL_Surface& argb, bool* opaque, bool* uniform, uint32_t* colour) {
  *opaque = *uniform = argb.w > 0 && argb.h > 0;
  *colour = *opaque ? *static_cast<const uint32_t*>(argb.pixels) : 0;
  for (int y = 0; y < argb.h && *opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb.pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb.pitch);
    for (int x = 0; x < argb.w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        *opaque = false;
        break;
      }
      if (row[x] != *colour) *uniform = false;
    }
  }
  *uniform = *uniform && *opaque;
}

// A colour channel of a picture as SDL's colour modulation turns it.
Uint8 Modulated(uint32_t colour, int shift, Uint8 mod) {
  return static_cast<Uint8>(((colour >> shift) & 0xFF) * mod / 255);
}

}  // namespace

SdlBackend::Image::~Image() {
  if (texture) SDL_DestroyTexture(texture);
  for (SDL_Texture* copy : mirrored) {
    if (copy) SDL_DestroyTexture(copy);
  }
}

bool SdlBackend::FullAlpha() const {
  return blendMode_ == kBlendNone || (blendMode_ == kBlendAlpha && blendValue_ == 255);
}

void SdlBackend::SetCopyShortcuts(bool on) {
  if (!on) SettleClear();
  copyShortcuts_ = on;
}

SDL_Texture* SdlBackend::MakeTargetTexture(int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

int SdlBackend::CopyUnblended(SDL_Texture* from, const SDL_Rect* src, SDL_Texture* to,
                              const SDL_Rect* dst, SDL_ScaleMode scale) {
  SettleClear();
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureScaleMode(from, scale);
  SDL_SetRenderTarget(renderer_, to);
  const int result = SDL_RenderCopy(renderer_, from, src, dst);
  SDL_SetRenderTarget(renderer_, ScreenTarget());
  return result == 0 ? 0 : -1;
}

int SdlBackend::CopyScreenInto(SDL_Texture* to, const SDL_Rect& part) {
  const SDL_Rect dst{0, 0, part.w, part.h};
  if (!canvas_) return CopyUnblended(backBuffer_, &part, to, &dst);
  SettleClear();
  SDL_RenderFlush(renderer_);
  const auto* at = static_cast<const char*>(canvas_->pixels) +
                   static_cast<ptrdiff_t>(part.y) * canvas_->pitch +
                   static_cast<ptrdiff_t>(part.x) * 4;
  return SDL_UpdateTexture(to, &dst, at, canvas_->pitch) == 0 ? 0 : -1;
}

bool SdlBackend::DrawingOnCanvas() const {
  return canvas_ && SDL_GetRenderTarget(renderer_) == nullptr;
}

bool SdlBackend::BlitKeptPixels(SDL_Texture* texture, const KeptPicture& pixels,
                                const SDL_Rect& cell, int x, int y, int* result) {
  // A blended draw, or an unblended and untinted one, onto the canvas: the
  // blit the software renderer would make, made directly.
  if (!pixels || !DrawingOnCanvas()) return false;
  const TextureState state(texture);
  if (!Blends(state) && !CopiesAsItIs(state)) return false;
  SDL_RenderFlush(renderer_);
  *result = BlitOntoCanvas(pixels.Pixels(), cell, x, y, state, canvas_, pixels.Spans());
  return true;
}

void SdlBackend::ApplyDrawState(SDL_Texture* texture, uint32_t colour, bool opaque) const {
  // Mode 0 draws with the image's own alpha; mode 1 scales that alpha by the
  // value; mode 2 adds the colour scaled by alpha and value.
  SDL_BlendMode blend = blendMode_ == kBlendAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (opaque && blendMode_ == kBlendNone) blend = SDL_BLENDMODE_NONE;
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(blendMode_ == kBlendNone ? 255 : blendValue_));
  const auto channel = [&](int shift, int index) {
    return static_cast<Uint8>(((colour >> shift) & 0xFF) * bright_[index] / 255);
  };
  SDL_SetTextureColorMod(texture, channel(16, 0), channel(8, 1), channel(0, 2));
}

int SdlBackend::LoadImageFile(const char* path) {
  if (!renderer_ || !path) return -1;
  SDL_RWops* file = OpenDataFileRW(path);
  if (!file) return -1;
  // Only png, jpg and bmp, and no larger than any picture the game draws:
  // the decoder would set aside the whole declared picture before reading it.
  SDL_Surface* loaded = DecodeImageWithin(file, kMaxImageSide);
  SDL_RWclose(file);
  if (!loaded) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return -1;
  auto image = std::make_unique<Image>();
  image->texture = SDL_CreateTextureFromSurface(renderer_, argb);
  image->width = argb->w;
  image->height = argb->h;
  image->loaded = true;
  Survey(*argb, &image->opaque, &image->uniform, &image->colour);
  if (!image->texture) {
    SDL_FreeSurface(argb);
    return -1;
  }
  if (canvas_) {
    image->pixels = KeptPicture(KeptPixels(argb, image->texture));
  } else {
    SDL_FreeSurface(argb);
  }
  return images_.Add(std::move(image));
}

int SdlBackend::GetImageSize(int handle, int* width, int* height) {
  const Image* image = images_.Find(handle);
  if (!image) return -1;
  if (width) *width = image->width;
  if (height) *height = image->height;
  return 0;
}

int SdlBackend::DrawImage(int x, int y, int handle, int transparent) {
  Image* image = images_.Find(handle);
  if (!image || !renderer_) return -1;
  if (Offscreen(RectArea(x, y, image->width, image->height))) return 0;
  return CopyUpright(*image, nullptr, SDL_Rect{x, y, image->width, image->height}, SDL_FLIP_NONE,
                     transparent);
}

int SdlBackend::CopyUpright(Image& image, const SDL_Rect* src, const SDL_Rect& dst,
                            SDL_RendererFlip flip, int transparent) {
  const bool shortcuts = copyShortcuts_ && WhollyInside(src, image.width, image.height);
  const bool opaque = !transparent || (shortcuts && image.opaque);
  if (shortcuts && image.uniform) return FillUniform(image, dst);
  SDL_Texture* texture = image.texture;
  const KeptPicture* pixels = &image.pixels;
  SDL_Rect cell = src ? *src : SDL_Rect{0, 0, image.width, image.height};
  if (shortcuts && flip != SDL_FLIP_NONE && image.loaded) {
    if (SDL_Texture* copy = Mirrored(image, flip)) {
      texture = copy;
      pixels = &image.mirroredPixels[static_cast<size_t>(flip) - 1];
      if (flip & SDL_FLIP_HORIZONTAL) cell.x = image.width - cell.x - cell.w;
      if (flip & SDL_FLIP_VERTICAL) cell.y = image.height - cell.y - cell.h;
      flip = SDL_FLIP_NONE;
    }
  }
  // Blending an opaque picture at full alpha leaves its own pixels.
  const bool unblended = shortcuts && flip == SDL_FLIP_NONE && image.opaque && FullAlpha();
  // The draw overwrites every pixel of `dst` with the picture's own.
  const bool overwrites =
      unblended || (shortcuts && flip == SDL_FLIP_NONE && opaque && blendMode_ == kBlendNone);
  if (overwrites) {
    ClearAround(dst);
  } else {
    SettleClear();
  }
  ApplyDrawState(texture, 0xFFFFFF, opaque);
  if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // Whole pixels, so that an unscaled draw lands exactly.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  const SDL_Rect* from = src || texture != image.texture ? &cell : nullptr;
  int blitted = 0;
  const bool tinted = bright_[0] != 255 || bright_[1] != 255 || bright_[2] != 255;
  if (overwrites && tinted && canvas_ && image.pixels && texture == image.texture &&
      dst.w == cell.w && dst.h == cell.h) {
    // Drawn from pixels tinted once, as they are.
    if (const KeptPicture* ready = TintedPixels(image)) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      if (BlitKeptPixels(texture, *ready, cell, dst.x, dst.y, &blitted)) return blitted;
      ApplyDrawState(texture, 0xFFFFFF, opaque);
      if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
  }
  if (shortcuts && flip == SDL_FLIP_NONE && dst.w == cell.w && dst.h == cell.h &&
      BlitKeptPixels(texture, *pixels, cell, dst.x, dst.y, &blitted)) {
    return blitted;
  }
  if (softwareRenderer_ && overwrites) return CopyUnblendedRows(texture, cell, dst);
  const int result = flip == SDL_FLIP_NONE
                         ? SDL_RenderCopy(renderer_, texture, from, &dst)
                         : SDL_RenderCopyEx(renderer_, texture, from, &dst, 0.0, nullptr, flip);
  return result == 0 ? 0 : -1;
}

int SdlBackend::CopyUnblendedRows(SDL_Texture* texture, const SDL_Rect& cell,
                                  const SDL_Rect& dst) {
  // The software renderer copies unblended rows with streaming stores when
  // both ends of every row lie on 16 bytes (4 pixels), and such rows bypass
  // the cache: every draw blended over them and the flip then read them back
  // from memory, which costs a field-sized copy more than its own time. The
  // column at a shared 4-pixel boundary is copied on its own, so that the
  // rest starts off the boundary and is copied the ordinary way.
  SDL_Rect shown;
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  if (!SDL_IntersectRect(&dst, &screen, &shown)) return 0;
  const int srcX = cell.x + (shown.x - dst.x);
  const int srcY = cell.y + (shown.y - dst.y);
  constexpr int kFewestPixels = 64 * 64;
  if (shown.w < 2 || shown.w * shown.h < kFewestPixels || srcX % 4 != 0 || shown.x % 4 != 0) {
    return SDL_RenderCopy(renderer_, texture, &cell, &dst) == 0 ? 0 : -1;
  }
  const SDL_Rect firstFrom{srcX, srcY, 1, shown.h};
  const SDL_Rect firstTo{shown.x, shown.y, 1, shown.h};
  const SDL_Rect restFrom{srcX + 1, srcY, shown.w - 1, shown.h};
  const SDL_Rect restTo{shown.x + 1, shown.y, shown.w - 1, shown.h};
  const bool drawn = SDL_RenderCopy(renderer_, texture, &firstFrom, &firstTo) == 0 &&
                     SDL_RenderCopy(renderer_, texture, &restFrom, &restTo) == 0;
  return drawn ? 0 : -1;
}

const KeptPicture* SdlBackend::TintedPixels(Image& image) {
  SDL_Surface* own = image.pixels.Pixels();
  if (!own) return nullptr;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(image.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(image.texture, &a);
  SDL_GetTextureBlendMode(image.texture, &blend);
  const uint64_t key = uint64_t{r} << 56 | uint64_t{g} << 48 | uint64_t{b} << 40 |
                       uint64_t{a} << 32 | static_cast<uint32_t>(blend);
  if (image.tintedPixels && image.tintedBy == key) return &image.tintedPixels;
  if (image.lastTint != key) {
    image.lastTint = key;
    return nullptr;
  }
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!made) return nullptr;
  // The blit the software renderer makes for the draw, from the same
  // pixels in the same state, into a surface of the canvas's format.
  Uint8 ownR = 255, ownG = 255, ownB = 255, ownA = 255;
  SDL_BlendMode ownBlend = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceColorMod(own, &ownR, &ownG, &ownB);
  SDL_GetSurfaceAlphaMod(own, &ownA);
  SDL_GetSurfaceBlendMode(own, &ownBlend);
  SDL_SetSurfaceColorMod(own, r, g, b);
  SDL_SetSurfaceAlphaMod(own, a);
  SDL_SetSurfaceBlendMode(own, blend);
  const bool blitted = SDL_BlitSurface(own, nullptr, made, nullptr) == 0;
  SDL_SetSurfaceColorMod(own, ownR, ownG, ownB);
  SDL_SetSurfaceAlphaMod(own, ownA);
  SDL_SetSurfaceBlendMode(own, ownBlend);
  if (!blitted) {
    SDL_FreeSurface(made);
    return nullptr;
  }
  image.tintedPixels = KeptPicture(made);
  image.tintedBy = key;
  return &image.tintedPixels;
}

int SdlBackend::FillUniform(const Image& image, const SDL_Rect& dst) {
  // The blending SDL does for a copy, worked out once for the one colour.
  SDL_BlendMode blend = blendMode_ == kBlendAdd ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (FullAlpha()) blend = SDL_BLENDMODE_NONE;
  const Uint8 alpha = static_cast<Uint8>(blendMode_ == kBlendNone ? 255 : blendValue_);
  if (blend == SDL_BLENDMODE_NONE) {
    ClearAround(dst);
  } else {
    SettleClear();
  }
  const Uint8 r = Modulated(image.colour, 16, bright_[0]);
  const Uint8 g = Modulated(image.colour, 8, bright_[1]);
  const Uint8 b = Modulated(image.colour, 0, bright_[2]);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
  // A fill onto the canvas is made directly, as the software renderer would
  // make it.
  if (DrawingOnCanvas()) {
    SDL_RenderFlush(renderer_);
    if (FillOntoCanvas(dst, blend, r, g, b, alpha, canvas_)) return 0;
  }
  return SDL_RenderFillRect(renderer_, &dst) == 0 ? 0 : -1;
}

SDL_Texture* SdlBackend::Mirrored(Image& image, SDL_RendererFlip flip) {
  const size_t index = static_cast<size_t>(flip) - 1;
  if (image.mirrored[index]) return image.mirrored[index];
  std::vector<uint32_t> pixels = PixelsOf(image.texture, image.width, image.height);
  if (pixels.empty()) return nullptr;
  const size_t w = static_cast<size_t>(image.width);
  if (flip & SDL_FLIP_HORIZONTAL) {
    for (size_t row = 0; row < pixels.size(); row += w) {
      std::reverse(pixels.begin() + static_cast<ptrdiff_t>(row),
                   pixels.begin() + static_cast<ptrdiff_t>(row + w));
    }
  }
  if (flip & SDL_FLIP_VERTICAL) {
    for (size_t top = 0, bottom = pixels.size() - w; top < bottom; top += w, bottom -= w) {
      std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top),
                       pixels.begin() + static_cast<ptrdiff_t>(top + w),
                       pixels.begin() + static_cast<ptrdiff_t>(bottom));
    }
  }
  SDL_Texture* copy = StaticTextureOf(renderer_, pixels.data(), image.width, image.height);
  if (!copy) return nullptr;
  image.mirrored[index] = copy;
  if (image.pixels) {
    image.mirroredPixels[index] = KeptPicture(SurfaceOf(pixels.data(), image.width, image.height));
  }
  return copy;
}

bool SdlBackend::Offscreen(const DrawArea& area) const {
  return skipOffscreen_ && area.Misses(screenW_, screenH_);
}

int SdlBackend::CopyCentred(Image& image, const SDL_Rect* src, int cx, int cy, int w, int h,
                            double scale, double angle, int flipX, int flipY, int transparent) {
  // An angle whose degrees no double holds is drawn as nothing, as a NaN one.
  if (!std::isfinite(angle * kDegreesPerRadian)) return 0;
  const DrawArea area = TurnedArea(cx, cy, w, h, scale, angle);
  if (Offscreen(area)) return 0;
  const SDL_RendererFlip flip = Flip(flipX, flipY);
  if (scale == 1.0 && angle == 0.0) {
    return CopyUpright(image, src, SDL_Rect{cx - w / 2, cy - h / 2, w, h}, flip, transparent);
  }
  SettleClear();
  ApplyDrawState(image.texture, 0xFFFFFF, !transparent);
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
  const float sw = static_cast<float>(w * scale);
  const float sh = static_cast<float>(h * scale);
  const SDL_FRect dst{static_cast<float>(cx) - sw / 2, static_cast<float>(cy) - sh / 2, sw, sh};
  const double degrees = angle * kDegreesPerRadian;
  // On the canvas, a blended turned draw is turned and a blended scaled one
  // scaled (or found kept so), only where the screen shows it when it shows
  // only part of it, and blitted as the software renderer would blit its
  // own turned or scaled picture.
  const TextureState state(image.texture);
  if (image.pixels && DrawingOnCanvas() && Blends(state)) {
    const TurnedPictureCache::Picture picture{image.texture, image.pixels.Pixels()};
    const SDL_Rect screen{0, 0, screenW_, screenH_};
    TurnedPictureCache::Turned turned;
    if (turnedPictures_.Turn(picture, src, dst, degrees, flip, state.scale, screen, &turned) ||
        turnedPictures_.Scale(picture, src, dst, degrees, flip, state.scale, screen, &turned)) {
      SDL_RenderFlush(renderer_);
      int result = 0;
      do {
        result |= BlitPixelsOntoCanvas(turned.pixels, turned.pitch, turned.w, turned.h, turned.x,
                                       turned.y, state, canvas_, turned.spans);
      } while (turned.banded && turnedPictures_.NextBand(&turned));
      return result;
    }
  }
  // The cheap ways work out source pixels from where the picture lands, which
  // only a picture of a size that a float holds has.
  if (LargeDrawShortcuts() && scale > 0.0 && std::isfinite(sw) && std::isfinite(sh)) {
    if (angle == 0.0 && LargeAndHidden(area, w, h, scale, screenW_, screenH_, kPartlyHidden)) {
      return CopyVisiblePart(image, src, dst, flip);
    }
    if (angle != 0.0 && scale <= kMostTriangleScale &&
        LargeAndHidden(area, w, h, scale, screenW_, screenH_, kMostlyHidden)) {
      return DrawTurnedAsTriangles(image, src, TurnedCorners(cx, cy, w, h, scale, angle), flipX,
                                   flipY);
    }
  }
  return SDL_RenderCopyExF(renderer_, image.texture, src, &dst, degrees, nullptr, flip) == 0 ? 0
                                                                                           : -1;
}

int SdlBackend::CopyVisiblePart(const Image& image, const SDL_Rect* src, const SDL_FRect& whole,
                                SDL_RendererFlip flip) {
  SDL_Rect cell;
  if (!CellInside(src, image.width, image.height, &cell)) return 0;
  // The rectangle the whole draw would use, cut down to the source pixels
  // that reach the screen (counted in drawn order, so from the far side of
  // the source when flipped).
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  VisibleRun(whole.x, whole.w, cell.w, screenW_, &x0, &x1);
  VisibleRun(whole.y, whole.h, cell.h, screenH_, &y0, &y1);
  if (x0 >= x1 || y0 >= y1) return 0;
  const SDL_Rect part{cell.x + ((flip & SDL_FLIP_HORIZONTAL) ? cell.w - x1 : x0),
                      cell.y + ((flip & SDL_FLIP_VERTICAL) ? cell.h - y1 : y0), x1 - x0, y1 - y0};
  const float stepX = whole.w / static_cast<float>(cell.w);
  const float stepY = whole.h / static_cast<float>(cell.h);
  const SDL_FRect dst{whole.x + static_cast<float>(x0) * stepX,
                      whole.y + static_cast<float>(y0) * stepY,
                      static_cast<float>(x1 - x0) * stepX, static_cast<float>(y1 - y0) * stepY};
  return SDL_RenderCopyExF(renderer_, image.texture, &part, &dst, 0.0, nullptr, flip) == 0 ? 0
                                                                                            : -1;
}

int SdlBackend::DrawTurnedAsTriangles(const Image& image, const SDL_Rect* src,
                                      const std::array<Corner, 4>& corners, int flipX,
                                      int flipY) {
  SDL_Rect cell;
  if (!CellInside(src, image.width, image.height, &cell)) return 0;
  // The draw state lives in the texture; triangles take it per corner.
  SDL_Color colour{255, 255, 255, 255};
  SDL_GetTextureColorMod(image.texture, &colour.r, &colour.g, &colour.b);
  SDL_GetTextureAlphaMod(image.texture, &colour.a);
  // The picture is cut into tiles of whole source pixels, and only tiles that
  // reach the screen are drawn: the software renderer tests every pixel of a
  // triangle's bounds, which for one long turned triangle is most of the
  // screen. Neighbouring tiles share their corners exactly, so no seam shows.
  const int across = (cell.w + kTileSide - 1) / kTileSide;
  const int down = (cell.h + kTileSide - 1) / kTileSide;
  const Corner& origin = corners[0];
  const double alongX = corners[1].x - origin.x, alongY = corners[1].y - origin.y;
  const double downX = corners[3].x - origin.x, downY = corners[3].y - origin.y;
  tileVertices_.clear();
  tileIndices_.clear();
  for (int j = 0; j <= down; ++j) {
    const int row = std::min(j * kTileSide, cell.h);
    const double t = static_cast<double>(row) / cell.h;
    const float v = TexCoord(cell.y + (flipY ? cell.h - row : row), image.height);
    for (int i = 0; i <= across; ++i) {
      const int column = std::min(i * kTileSide, cell.w);
      const double s = static_cast<double>(column) / cell.w;
      // The software renderer cuts positions to whole pixels towards zero;
      // rounding them first keeps the picture where it belongs.
      const double x = std::floor(origin.x + s * alongX + t * downX + 0.5);
      const double y = std::floor(origin.y + s * alongY + t * downY + 0.5);
      const float u = TexCoord(cell.x + (flipX ? cell.w - column : column), image.width);
      tileVertices_.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(x), static_cast<float>(y)},
                                         colour, SDL_FPoint{u, v}});
    }
  }
  const int stride = across + 1;
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      const int corner[4] = {j * stride + i, j * stride + i + 1, (j + 1) * stride + i + 1,
                             (j + 1) * stride + i};
      DrawArea area{1e300, 1e300, -1e300, -1e300};
      for (int k : corner) {
        const SDL_FPoint& p = tileVertices_[static_cast<size_t>(k)].position;
        area.left = std::min(area.left, static_cast<double>(p.x));
        area.right = std::max(area.right, static_cast<double>(p.x));
        area.top = std::min(area.top, static_cast<double>(p.y));
        area.bottom = std::max(area.bottom, static_cast<double>(p.y));
      }
      if (area.Misses(screenW_, screenH_)) continue;
      tileIndices_.insert(tileIndices_.end(),
                          {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
    }
  }
  if (tileIndices_.empty()) return 0;
  return SDL_RenderGeometry(renderer_, image.texture, tileVertices_.data(),
                            static_cast<int>(tileVertices_.size()), tileIndices_.data(),
                            static_cast<int>(tileIndices_.size())) == 0
             ? 0
             : -1;
}

int SdlBackend::DrawImageRotated(int cx, int cy, double scale, double angle, int handle,
                                 int transparent, int flipX, int flipY) {
  Image* image = images_.Find(handle);
  if (!image || !renderer_) return -1;
  return CopyCentred(*image, nullptr, cx, cy, image->width, image->height, scale, angle, flipX,
                     flipY, transparent);
}

int SdlBackend::DrawImageCellRotated(int cx, int cy, int srcX, int srcY, int cellW, int cellH,
                                     double scale, double angle, int handle, int transparent,
                                     int flipX, int flipY) {
  Image* image = images_.Find(handle);
  if (!image || !renderer_) return -1;
  if (cellW <= 0 || cellH <= 0) return 0;
  const SDL_Rect src{srcX, srcY, cellW, cellH};
  return CopyCentred(*image, &src, cx, cy, cellW, cellH, scale, angle, flipX, flipY, transparent);
}

int SdlBackend::DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  Image* image = images_.Find(handle);
  if (!image || !renderer_) return -1;
  // Corners further apart than an int counts are drawn as nothing.
  if (std::abs(static_cast<Sint64>(x2) - x1) > SDL_MAX_SINT32 ||
      std::abs(static_cast<Sint64>(y2) - y1) > SDL_MAX_SINT32) {
    return 0;
  }
  // Reversed corners mirror the picture; an empty rectangle draws nothing.
  if (x1 == x2 || y1 == y2) return 0;
  const SDL_Rect dst = BetweenCorners(x1, y1, x2, y2);
  if (Offscreen(RectArea(dst.x, dst.y, dst.w, dst.h))) return 0;
  if (dst.w == image->width && dst.h == image->height) {
    return CopyUpright(*image, nullptr, dst, Flip(x2 < x1, y2 < y1), transparent);
  }
  SettleClear();
  ApplyDrawState(image->texture, 0xFFFFFF, !transparent);
  SDL_SetTextureScaleMode(image->texture, SDL_ScaleModeLinear);
  if (LargeDrawShortcuts() && LargeAndHidden(RectArea(dst.x, dst.y, dst.w, dst.h), dst.w, dst.h,
                                            1.0, screenW_, screenH_, kPartlyHidden)) {
    const SDL_FRect whole{static_cast<float>(dst.x), static_cast<float>(dst.y),
                          static_cast<float>(dst.w), static_cast<float>(dst.h)};
    return CopyVisiblePart(*image, nullptr, whole, Flip(x2 < x1, y2 < y1));
  }
  return SDL_RenderCopyEx(renderer_, image->texture, nullptr, &dst, 0.0, nullptr,
                          Flip(x2 < x1, y2 < y1)) == 0
             ? 0
             : -1;
}

int SdlBackend::SetBlendMode(int mode, int value) {
  if (mode < kBlendNone || mode > kBlendAdd) return -1;
  blendMode_ = mode;
  blendValue_ = std::clamp(value, 0, 255);
  return 0;
}

int SdlBackend::SetDrawBrightness(int red, int green, int blue) {
  bright_[0] = static_cast<uint8_t>(std::clamp(red, 0, 255));
  bright_[1] = static_cast<uint8_t>(std::clamp(green, 0, 255));
  bright_[2] = static_cast<uint8_t>(std::clamp(blue, 0, 255));
  return 0;
}

int SdlBackend::MakeScreenImage(int width, int height, int /*withAlpha*/) {
  // Captures come from the opaque back buffer, so the alpha channel is 255
  // either way.
  if (!renderer_ || width <= 0 || height <= 0) return -1;
  auto image = std::make_unique<Image>();
  image->texture = MakeTargetTexture(width, height);
  if (!image->texture) return -1;
  image->width = width;
  image->height = height;
  return images_.Add(std::move(image));
}

int SdlBackend::CaptureScreen(int x1, int y1, int x2, int y2, int handle) {
  Image* image = images_.Find(handle);
  if (!image || !renderer_) return -1;
  int access = 0;
  SDL_QueryTexture(image->texture, nullptr, &access, nullptr, nullptr);
  if (access != SDL_TEXTUREACCESS_TARGET) return -1;
  SDL_Rect src = BetweenCorners(x1, y1, x2, y2);
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  if (!SDL_IntersectRect(&src, &screen, &src)) return -1;
  const int result = CopyScreenInto(image->texture, src);
  KeepCapturedPixels(*image, src);
  return result;
}

void SdlBackend::KeepCapturedPixels(Image& image, const SDL_Rect& part) {
  // What was drawn from the picture's last pixels is gone with them.
  turnedPictures_.Forget(image.texture);
  image.pixels = KeptPicture();
  image.tintedPixels = KeptPicture();
  image.tintedBy = image.lastTint = 0;
  image.opaque = image.uniform = false;
  // A capture that fills the whole picture on the canvas is kept as the
  // pixels of a loaded picture are, so that it is drawn the same cheap ways
  // (the dimmed game-over screen, every frame, from pixels tinted once).
  if (!canvas_ || part.w != image.width || part.h != image.height) return;
  const auto* from = static_cast<const uint8_t*>(canvas_->pixels) +
                     static_cast<ptrdiff_t>(part.y) * canvas_->pitch +
                     static_cast<ptrdiff_t>(part.x) * 4;
  SDL_Surface* kept =
      SurfaceOf(reinterpret_cast<const uint32_t*>(from), part.w, part.h, canvas_->pitch);
  if (!kept) return;
  Survey(*kept, &image.opaque, &image.uniform, &image.colour);
  image.pixels = KeptPicture(kept);
}

int SdlBackend::SaveScreenToPng(int x1, int y1, int x2, int y2, const char* path) {
  if (!renderer_ || !path) return -1;
  SDL_Rect rect = BetweenCorners(x1, y1, x2, y2);
  const SDL_Rect screen{0, 0, screenW_, screenH_};
  if (!SDL_IntersectRect(&rect, &screen, &rect)) return -1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) return -1;
  SettleClear();
  int result = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                    surface->pitch);
  if (result == 0) result = IMG_SavePNG(surface, path);
  SDL_FreeSurface(surface);
  return result == 0 ? 0 : -1;
}

int SdlBackend::DeleteImage(int handle) {
  if (const Image* image = images_.Find(handle)) turnedPictures_.Forget(image->texture);
  return images_.Remove(handle) ? 0 : -1;
}

int SdlBackend::DeleteAllImages() {
  DestroyImages();
  return 0;
}

void SdlBackend::DestroyImages() {
  turnedPictures_.Clear();
  images_.Clear();
}

std::vector<uint32_t> SdlBackend::ReadBackBuffer() {
  std::vector<uint32_t> pixels(static_cast<size_t>(screenW_) * screenH_);
  if (!renderer_) return {};
  SettleClear();
  SDL_SetRenderTarget(renderer_, ScreenTarget());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), screenW_ * 4);
  return pixels;
}

std::vector<uint32_t> SdlBackend::ReadImage(int handle, int* width, int* height) {
  const Image* image = images_.Find(handle);
  if (!image || !renderer_) return {};
  std::vector<uint32_t> pixels = PixelsOf(image->texture, image->width, image->height);
  if (width) *width = image->width;
  if (height) *height = image->height;
  return pixels;
}

SDL_Surface* SdlBackend::KeptPixels(SDL_Surface* made, SDL_Texture* texture) {
  // SDL fills a texture of the picture's own format straight from its
  // pixels, unless a colour key has it turn that colour into alpha on the
  // way in; then the texture is read back.
  Uint32 format = 0;
  int w = 0, h = 0;
  const bool known = SDL_QueryTexture(texture, &format, nullptr, &w, &h) == 0;
  if (known && format == SDL_PIXELFORMAT_ARGB8888 &&
      made->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_HasColorKey(made)) {
    return made;
  }
  SDL_FreeSurface(made);
  if (!known) return nullptr;
  const std::vector<uint32_t> pixels = PixelsOf(texture, w, h);
  return pixels.empty() ? nullptr : SurfaceOf(pixels.data(), w, h);
}

std::vector<uint32_t> SdlBackend::PixelsOf(SDL_Texture* texture, int width, int height) {
  std::vector<uint32_t> pixels;
  if (!ReadPixels(renderer_, texture, width, height, &pixels)) {
    return {};
  }
  return pixels;
}

}  // namespace kit
