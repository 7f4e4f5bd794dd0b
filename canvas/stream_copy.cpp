/*
 * Copies a block of bytes, using SSE2 streaming stores for whole 64-byte blocks where the build
 * has them and memcpy for the rest.
 */
#include "canvas/stream_copy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

void streamCopy(void* dst, const void* src, size_t bytes) {
#if defined(__SSE2__)
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  // Streaming stores need a 16-byte aligned destination: copy the head normally.
  const size_t head = (16 - reinterpret_cast<uintptr_t>(d) % 16) % 16;
  // If the address is 5 past a multiple of 16, head is 11, and fewer than 75 bytes cannot fill one
  // block after it.
  if (bytes < head + 64) {
    std::memcpy(d, s, bytes);
    return;
  }
  std::memcpy(d, s, head);
  d += head;
  s += head;
  bytes -= head;
  auto* out = reinterpret_cast<__m128i*>(d);
  const auto* in = reinterpret_cast<const __m128i*>(s);
  const size_t blocks = bytes / 64;
  for (size_t i = 0; i < blocks; ++i, in += 4, out += 4) {
    const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
    const __m128i c = _mm_loadu_si128(in + 2), e = _mm_loadu_si128(in + 3);
    _mm_stream_si128(out, a);
    _mm_stream_si128(out + 1, b);
    _mm_stream_si128(out + 2, c);
    _mm_stream_si128(out + 3, e);
  }
  // The streamed stores are ordered before anything that follows.
  _mm_sfence();
  // Both pointers now stand past the blocks: 200 aligned bytes make three blocks and leave 8 for
  // here.
  std::memcpy(out, in, bytes % 64);
#else
  std::memcpy(dst, src, bytes);
#endif
}

}  // namespace tarvik
