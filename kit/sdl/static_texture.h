// A static ARGB8888 texture made from a buffer of pixels.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace kit {

// A w x h texture holding `pixels` (ARGB, rows w pixels apart), or nullptr
// when it cannot be made.
inline SDL_Texture* StaticTextureOf(SDL_Renderer* renderer, const uint32_t* pixels, int w, int h) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, pixels, w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace kit
