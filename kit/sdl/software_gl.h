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

}  // namespace kit
