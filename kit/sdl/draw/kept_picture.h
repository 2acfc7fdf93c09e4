// A picture's pixels as the kit keeps them for blits onto its screen surface
// (ARGB8888), with where each of their rows shows anything. It owns the
// surface; it is empty where the kit does not draw on a surface of its own.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "kit/sdl/draw/shown_spans.h"

namespace kit {

class KeptPicture {
 public:
  KeptPicture() = default;
  // Takes `pixels` (nullptr for none) and finds their shown spans.
  explicit KeptPicture(SDL_Surface* pixels) : pixels_(pixels), spans_(FindShownSpans(pixels)) {}
  ~KeptPicture() { SDL_FreeSurface(pixels_); }
  KeptPicture(KeptPicture&& other) noexcept
      : pixels_(std::exchange(other.pixels_, nullptr)), spans_(std::move(other.spans_)) {}
  KeptPicture& operator=(KeptPicture&& other) noexcept {
    if (this != &other) {
      SDL_FreeSurface(pixels_);
      pixels_ = std::exchange(other.pixels_, nullptr);
      spans_ = std::move(other.spans_);
    }
    return *this;
  }
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  explicit operator bool() const { return pixels_ != nullptr; }
  SDL_Surface* Pixels() const { return pixels_; }
  // The spans of every row, or nullptr when there are no pixels.
  const ShownSpan* Spans() const { return SpansOrNull(spans_); }

 private:
  SDL_Surface* pixels_ = nullptr;
  std::vector<ShownSpan> spans_;
};

}  // namespace kit
