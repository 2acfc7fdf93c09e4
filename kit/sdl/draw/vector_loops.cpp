// The processor check behind kit/sdl/draw/vector_loops.h.
#include "kit/sdl/draw/vector_loops.h"

namespace kit::vector_loops {

bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace kit::vector_loops
