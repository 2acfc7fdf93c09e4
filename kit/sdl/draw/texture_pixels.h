// Pictures between textures and pixel buffers: a static texture or a surface
// made from pixels, and a texture's pixels read back through a scratch
// target.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kit {

// A texture's draw state (blend mode, colour and alpha modulation, scale
// mode): what a draw made without the renderer takes over, or what is kept
// while the texture is read back and given back afterwards.
struct TextureState {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;

  explicit TextureState(SDL_Texture* texture);
  void RestoreTo(SDL_Texture* texture) const;
};

// A w x h texture holding `pixels` (ARGB, rows w pixels apart), or nullptr
// when it cannot be made.
SDL_Texture* StaticTextureOf(SDL_Renderer* renderer, const uint32_t* pixels, int w, int h);

// A w x h ARGB8888 surface holding a copy of `pixels` (ARGB, rows `pitch`
// bytes apart, or w pixels where it is 0), or nullptr when it cannot be made.
SDL_Surface* SurfaceOf(const uint32_t* pixels, int w, int h, int pitch = 0);

// Reads the w x h `texture`'s pixels as they are (unblended, untinted,
// unscaled) into `pixels` (ARGB, rows w pixels apart), through a scratch
// target. False when it cannot. The texture's draw state and the renderer's
// target are as before afterwards.
bool ReadPixels(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h,
                std::vector<uint32_t>* pixels);

}  // namespace kit
