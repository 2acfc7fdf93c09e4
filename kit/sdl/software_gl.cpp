// Telling OpenGL that rasterises on the processor from a graphics card's.
#include "kit/sdl/software_gl.h"

#include <cstring>

namespace kit {

bool IsSoftwareGlName(const char* glRenderer) {
  if (glRenderer == nullptr) return false;
  // Mesa's rasterisers (llvmpipe, softpipe, the old swrast, which names
  // itself "Software Rasterizer") and Google's SwiftShader.
  static constexpr const char* kNames[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                           "swiftshader"};
  for (const char* name : kNames) {
    const size_t length = std::strlen(name);
    for (const char* at = glRenderer; *at != '\0'; ++at) {
      if (SDL_strncasecmp(at, name, length) == 0) return true;
    }
  }
  return false;
}

bool DrawsWithSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      SDL_strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  // glGetString, in OpenGL and OpenGL ES alike.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  return IsSoftwareGlName(reinterpret_cast<const char*>(getString(kGlRenderer)));
}

int ProbeAcceleratedRenderer() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoProbeWindow;
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                        64, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return kNoProbeWindow;
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return kNoAccelerated;
  // The process ends right after: nothing is torn down.
  return DrawsWithSoftwareGl(renderer) ? kSoftwareGl : kGraphicsCard;
}

}  // namespace kit
