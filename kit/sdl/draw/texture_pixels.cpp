/*
 * Moves pictures between ARGB8888 pixel buffers and SDL textures or surfaces. To read a texture
 * back, its draw state is kept in a TextureState and set to copy pixels unchanged, the texture is
 * rendered into a scratch target and that target is read; the state and the renderer's previous
 * target are then given back.
 */
#include "kit/sdl/draw/texture_pixels.h"

#include <cstring>

namespace kit {

TextureState::TextureState(SDL_Texture* texture) {
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureScaleMode(texture, &scale);
}

void TextureState::RestoreTo(SDL_Texture* texture) const {
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureScaleMode(texture, scale);
}

SDL_Texture* StaticTextureOf(SDL_Renderer* renderer, const uint32_t* pixels, int w, int h) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  // Source rows are taken as w pixels apart, so `pixels` must hold w*h values; a failed upload
  // frees the new texture.
  if (SDL_UpdateTexture(texture, nullptr, pixels, w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

SDL_Surface* SurfaceOf(const uint32_t* pixels, int w, int h, int pitch) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // A pitch of 0 or less means packed rows: for w = 10, rows 40 bytes apart.
  const ptrdiff_t from = pitch > 0 ? pitch : static_cast<ptrdiff_t>(rowBytes);
  for (int y = 0; y < h; ++y) {
    // Rows go one at a time because the surface's own pitch may be larger than w*4.
    std::memcpy(static_cast<char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                reinterpret_cast<const char*>(pixels) + static_cast<ptrdiff_t>(y) * from, rowBytes);
  }
  return surface;
}

bool ReadPixels(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h,
                std::vector<uint32_t>* pixels) {
  SDL_Texture* scratch =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!scratch) return false;
  const TextureState state(texture);
  // Without these a blended, tinted or filtered copy would change the pixels read.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  // Kept so the caller's target, possibly the default one, is set back even when the copy or the
  // read fails.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  bool read = SDL_SetRenderTarget(renderer, scratch) == 0 &&
              SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
  if (read) {
    pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                                w * 4) == 0;
  }
  SDL_SetRenderTarget(renderer, target);
  state.RestoreTo(texture);
  SDL_DestroyTexture(scratch);
  return read;
}

}  // namespace kit
