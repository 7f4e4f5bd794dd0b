#include "platform/render/bilinear_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>

namespace tv::bilinear {

namespace {

// The texel pairs at a and b as 16-bit lanes, a's in the low half and b's in
// the high.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i pairsOf(const uint32_t* a,
                                                                   const uint32_t* b) {
  int64_t lo = 0, hi = 0;
  std::memcpy(&lo, a, sizeof lo);
  std::memcpy(&hi, b, sizeof hi);
  return _mm256_cvtepu8_epi16(_mm_set_epi64x(hi, lo));
}

// The samples of two pixels whose texels start at a and at b (their weights in
// the low and the high half), their channels as 32-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i sampleTwo(const uint32_t* a,
                                                                     const uint32_t* b,
                                                                     ptrdiff_t stride,
                                                                     __m256i across, __m256i down) {
  const __m256i top = pairsOf(a, b), bottom = pairsOf(a + stride, b + stride);
  // Down each column first (in 16 bits), then across the pair of columns (in
  // 32).
  const __m256i columns = _mm256_add_epi16(_mm256_slli_epi16(top, kWeightBits),
                                           _mm256_mullo_epi16(_mm256_sub_epi16(bottom, top), down));
  const __m256i leftRight = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,
                                             0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
  return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(columns, leftRight), across),
                           kSampleShift);
}

// x / 255 rounded, for 16-bit lanes holding products of two bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i div255(__m256i x) {
  const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Four pixels' samples (16-bit lanes) times opacity, OVER four target pixels
// (16-bit lanes).
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i overLanes(__m256i src, __m256i dst,
                                                                     uint32_t opacity) {
  if (opacity != 255)
    src = div255(_mm256_mullo_epi16(src, _mm256_set1_epi16(static_cast<int16_t>(opacity))));
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return _mm256_add_epi16(src, div255(_mm256_mullo_epi16(dst, rest)));
}

// 16-bit lanes [p0 p1 | p2 p3] as four pixels in order.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i packFour(__m256i lanes) {
  return _mm256_castsi256_si128(
      _mm256_permute4x64_epi64(_mm256_packus_epi16(lanes, lanes), _MM_SHUFFLE(3, 1, 2, 0)));
}

// Four pixels' samples from the texels at at[0..3], at coordinates u and v (a
// lane each), OVER the four target pixels dst.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i blendFour(const uint32_t* const at[4],
                                                                     ptrdiff_t stride, __m128i u,
                                                                     __m128i v, __m128i dst,
                                                                     uint32_t opacity) {
  if (allClear(at, stride)) return dst;
  const __m128i mask = _mm_set1_epi32(kWeightOne - 1);
  const __m128i wx = _mm_and_si128(_mm_srli_epi32(u, 16 - kWeightBits), mask);
  const __m128i wy = _mm_and_si128(_mm_srli_epi32(v, 16 - kWeightBits), mask);
  // Per pixel: the 16-bit pair (one - wx, wx) across, wy twice down.
  const __m256i across = _mm256_castsi128_si256(
      _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(kWeightOne), wx), _mm_slli_epi32(wx, 16)));
  const __m256i down = _mm256_castsi128_si256(_mm_or_si128(wy, _mm_slli_epi32(wy, 16)));
  // Pixels 0 and 2 sampled together, and 1 and 3: packed, the four come out in
  // order.
  const __m256i even = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
  const __m256i odd = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
  const __m256i lanes =
      _mm256_packs_epi32(sampleTwo(at[0], at[2], stride, _mm256_permutevar8x32_epi32(across, even),
                                   _mm256_permutevar8x32_epi32(down, even)),
                         sampleTwo(at[1], at[3], stride, _mm256_permutevar8x32_epi32(across, odd),
                                   _mm256_permutevar8x32_epi32(down, odd)));
  const __m128i packed = packFour(lanes);
  // Clear samples leave the target as it is; opaque ones replace it.
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_setzero_si128())) == 0xffff) return dst;
  if (opacity == 255 &&
      (_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_set1_epi8(-1))) & 0x8888) == 0x8888)
    return packed;
  return packFour(overLanes(lanes, _mm256_cvtepu8_epi16(dst), opacity));
}

}  // namespace

[[gnu::target("avx2")]] void innerPixelsAvx2(const TexelRows& p, const RowSteps& s,
                                             uint32_t opacity, uint32_t* row, int64_t first,
                                             int64_t last) {
  int64_t u = s.u + first * s.du, v = s.v + first * s.dv;
  int64_t i = first;
  for (; i + 4 <= last; i += 4, u += 4 * s.du, v += 4 * s.dv) {
    auto* out = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(out, blendFour(fourTexels(p, s, u, v).data(), p.stride, fourSteps(u, s.du),
                                    fourSteps(v, s.dv), _mm_loadu_si128(out), opacity));
  }
  if (i == last) return;
  LastPixels end(p, s, row, i, last, u, v);
  end.store(blendFour(end.texels(), p.stride, fourSteps(u, s.du), fourSteps(v, s.dv), end.target(),
                      opacity),
            row + i);
}

}  // namespace tv::bilinear

#endif
