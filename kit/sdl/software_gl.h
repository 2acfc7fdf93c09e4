// Whether a window renderer's OpenGL draws on the processor (Mesa's llvmpipe
// and its kin on a machine without a graphics card). Such a library does
// every draw and the present in software at a cost far above SDL's own
// software renderer, for which the kit draws with its own blitters.
#pragma once

#include <SDL.h>

namespace kit {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the processor; false for null.
bool IsSoftwareGlName(const char* glRenderer);

// Whether `renderer` draws through OpenGL and that OpenGL is such a
// rasteriser. The renderer's context must be current (as it is right after
// SDL_CreateRenderer).
bool DrawsWithSoftwareGl(SDL_Renderer* renderer);

// What SDL's accelerated renderer would be for a window on this display, as
// a child process finds it (SDL started, a hidden window and the renderer
// made): the answer it gives.
enum GlProbeAnswer : int {
  kGraphicsCard = 0,      // a renderer that does not draw with software OpenGL
  kSoftwareGl = 1,        // OpenGL that rasterises on the processor
  kNoAccelerated = 2,     // no accelerated renderer could be made
  kNoProbeWindow = 3,     // SDL or the window could not be started
};
int ProbeAcceleratedRenderer();

}  // namespace kit
