#include "kit/sdl/draw/stream_copy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

void StreamRows(uint8_t* to, ptrdiff_t toPitch, const uint8_t* from, ptrdiff_t fromPitch,
                size_t rowBytes, int rows) {
  for (int y = 0; y < rows; ++y) {
    uint8_t* d = to + y * toPitch;
    const uint8_t* s = from + y * fromPitch;
    size_t left = rowBytes;
#if defined(__SSE2__)
    // Plain stores up to the first 16-byte boundary of the destination, then
    // streaming stores of 64 bytes, a cache line, at a time.
    const size_t head = (16 - reinterpret_cast<uintptr_t>(d) % 16) % 16;
    if (head <= left) {
      std::memcpy(d, s, head);
      d += head;
      s += head;
      left -= head;
      for (; left >= 64; left -= 64, d += 64, s += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(d), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + 48), e);
      }
    }
#endif
    std::memcpy(d, s, left);
  }
#if defined(__SSE2__)
  // The streamed stores are seen by whoever reads the rows next.
  _mm_sfence();
#endif
}

}  // namespace kit
