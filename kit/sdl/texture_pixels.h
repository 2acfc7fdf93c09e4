// Pictures between textures and pixel buffers: a static texture or a surface
// made from pixels, and a texture's pixels read back through a scratch
// target.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kit {

// A texture's draw state (blend mode, colour and alpha modulation, scale
// mode), kept while it is drawn another way and given back afterwards.
struct TextureState {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;

  explicit TextureState(SDL_Texture* texture);
  // Blend mode and modulation only: what a draw of another texture in its
  // place takes over.
  void ApplyTo(SDL_Texture* texture) const;
  // All of it, the scale mode too.
  void RestoreTo(SDL_Texture* texture) const;
};

// A w x h texture holding `pixels` (ARGB, rows w pixels apart), or nullptr
// when it cannot be made.
SDL_Texture* StaticTextureOf(SDL_Renderer* renderer, const uint32_t* pixels, int w, int h);

// A w x h ARGB8888 surface holding a copy of `pixels` (ARGB, rows w pixels
// apart), or nullptr when it cannot be made.
SDL_Surface* SurfaceOf(const uint32_t* pixels, int w, int h);

// Copies `src` of `texture` (the whole for nullptr) as it is, unblended and
// untinted, into a w x h picture, scaled with `scale`, and reads that back
// into `pixels` (ARGB, rows w pixels apart). False when it cannot. The
// texture's draw state and the renderer's target are as before afterwards.
bool ReadPixels(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, int w, int h,
                SDL_ScaleMode scale, std::vector<uint32_t>* pixels);

}  // namespace kit
