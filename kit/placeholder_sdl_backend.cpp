// Stand-in until the SDL back end lands: no device, so the game cannot start
// a window yet. Removed when kit/sdl/ provides MakeSdlBackend.
#include "kit/backend.h"

namespace kit {
std::unique_ptr<Backend> MakeSdlBackend() { return nullptr; }
}  // namespace kit
