// The cases that the exact blitters and fills share: blend modes they leave
// to SDL (nothing copied), and empty rectangles of the modes they take
// (copied, and nothing touched).
#pragma once

#include <SDL.h>

namespace kit::testing {

struct UncopiedCase {
  SDL_BlendMode mode;
  int w, h;
  bool copied;
};

inline constexpr UncopiedCase kUncopiedCases[] = {
    {SDL_BLENDMODE_NONE, 4, 4, false}, {SDL_BLENDMODE_MOD, 4, 4, false},
    {SDL_BLENDMODE_MUL, 4, 4, false},  {SDL_BLENDMODE_BLEND, 0, 4, true},
    {SDL_BLENDMODE_ADD, 4, -1, true},
};

}  // namespace kit::testing
