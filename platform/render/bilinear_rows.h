// The spans of a row of a picture drawn through an affine map
// (bilinear_affine.h) whose four texels all lie inside the picture, sampled
// four, eight or sixteen pixels at a time with the processor's vector instructions; each way
// draws the same pixels as the portable one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/bilinear_affine.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include <array>
#include <cstring>
#endif

namespace tv::bilinear {

constexpr int kWeightBits = 7;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
// Both weights applied: a channel times kWeightOne squared, truncated back (as
// pixman does, so that pictures drawn either way match).
constexpr int kSampleShift = 2 * kWeightBits;

// Where a row's samples start and how they step, in 16.16 texels from the texel
// centres.
struct RowSteps {
  int64_t u, v, du, dv;
};

// Pixels [first, last) of row, whose samples' texels all lie inside the
// picture, times opacity OVER what the row holds.
using InnerPixels = void (*)(const TexelRows& picture, const RowSteps& steps, uint32_t opacity,
                             uint32_t* row, int64_t first, int64_t last);

#if defined(__x86_64__)
// Four pixels' coordinates from start, a 32-bit lane each (they lie within the
// picture).
inline __m128i fourSteps(int64_t start, int64_t step) {
  return _mm_setr_epi32(static_cast<int32_t>(start), static_cast<int32_t>(start + step),
                        static_cast<int32_t>(start + 2 * step),
                        static_cast<int32_t>(start + 3 * step));
}

// The texels a sample at (u, v) interpolates from: these, the next and the two
// below.
inline const uint32_t* texelsAt(const TexelRows& p, int64_t u, int64_t v) {
  return p.texels + (v >> 16) * p.stride + (u >> 16);
}

// Whether all the texels four samples interpolate from are clear: those samples are then
// clear too, and leave the target as it is.
inline bool allClear(const uint32_t* const at[4], ptrdiff_t stride) {
  uint32_t any = 0;
  for (int k = 0; k < 4; ++k) any |= at[k][0] | at[k][1] | at[k][stride] | at[k][stride + 1];
  return any == 0;
}

// The texels the samples of the pixels [i, i + 4) interpolate from, at (u, v) and on.
inline std::array<const uint32_t*, 4> fourTexels(const TexelRows& p, const RowSteps& s, int64_t u,
                                                 int64_t v) {
  return {texelsAt(p, u, v), texelsAt(p, u + s.du, v + s.dv),
          texelsAt(p, u + 2 * s.du, v + 2 * s.dv), texelsAt(p, u + 3 * s.du, v + 3 * s.dv)};
}

// The last one to three pixels [i, last) of a span, drawn four at a time: the pixels past
// last take the first one's texels, and are not stored.
class LastPixels {
 public:
  LastPixels(const TexelRows& p, const RowSteps& s, const uint32_t* row, int64_t i, int64_t last,
             int64_t u, int64_t v)
      : count_(last - i) {
    for (int64_t k = 0; k < 4; ++k) {
      const int64_t j = k < count_ ? k : 0;
      at_[k] = texelsAt(p, u + j * s.du, v + j * s.dv);
      if (k < count_) target_[k] = row[i + k];
    }
  }
  const uint32_t* const* texels() const { return at_; }
  // The target's pixels, those past last clear.
  __m128i target() const { return _mm_load_si128(reinterpret_cast<const __m128i*>(target_)); }
  // Stores the drawn pixels at row, those before last.
  void store(__m128i drawn, uint32_t* row) {
    _mm_store_si128(reinterpret_cast<__m128i*>(target_), drawn);
    std::memcpy(row, target_, static_cast<size_t>(count_) * sizeof(uint32_t));
  }

 private:
  const uint32_t* at_[4];
  alignas(16) uint32_t target_[4] = {};
  int64_t count_;
};

void innerPixelsSse2(const TexelRows& picture, const RowSteps& steps, uint32_t opacity,
                     uint32_t* row, int64_t first, int64_t last);
void innerPixelsAvx2(const TexelRows& picture, const RowSteps& steps, uint32_t opacity,
                     uint32_t* row, int64_t first, int64_t last);
void innerPixelsAvx512(const TexelRows& picture, const RowSteps& steps, uint32_t opacity,
                       uint32_t* row, int64_t first, int64_t last);
#endif

}  // namespace tv::bilinear
