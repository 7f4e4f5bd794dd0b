#include "platform/render/bilinear_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <limits>

// GCC 12's AVX-512 intrinsics (shifts, shuffles, inserts) pass an undefined register as the
// source of lanes they do not write, and then warn that it may be used uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tv::bilinear {

namespace {

// Sixteen pixels an iteration, the eight-pixel AVX2 way (bilinear_rows_avx2.cpp) twice as
// wide: each register holds four pixels, (0 4 8 12), (1 5 9 13), (2 6 10 14) or
// (3 7 11 15), a 128-bit quarter each, so that the packs put all sixteen back in order; the
// weights are negated so that the two multiply-adds hold them and the sum comes out exact.

// The across weights of a pixel a 32-bit lane, the signed bytes (wx - one, -wx) twice.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i acrossWeights(__m512i wx) {
  const __m512i pair = _mm512_or_si512(
      _mm512_or_si512(wx, _mm512_set1_epi32(0x80)),
      _mm512_and_si512(_mm512_slli_epi32(_mm512_sub_epi32(_mm512_setzero_si512(), wx), 8),
                       _mm512_set1_epi32(0xff00)));
  return _mm512_or_si512(pair, _mm512_slli_epi32(pair, 16));
}

// The down weights of a pixel a 32-bit lane, the 16-bit pair (wy - one, -wy).
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i downWeights(__m512i wy) {
  return _mm512_or_si512(_mm512_and_si512(_mm512_sub_epi32(wy, _mm512_set1_epi32(kWeightOne)),
                                          _mm512_set1_epi32(0xffff)),
                         _mm512_slli_epi32(_mm512_sub_epi32(_mm512_setzero_si512(), wy), 16));
}

// The samples of four pixels, one a 128-bit quarter of pairs (its top texel pair, then its
// bottom one), across and down its weights in every lane of its quarter. Their channels
// come out as 32-bit lanes.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i sampleFour(__m512i pairs,
                                                                                  __m512i across,
                                                                                  __m512i down) {
  // Each channel's four texels side by side: top left, top right, bottom left, bottom right.
  const __m512i byChannel =
      _mm512_broadcast_i32x4(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
  const __m512i rows = _mm512_maddubs_epi16(_mm512_shuffle_epi8(pairs, byChannel), across);
  return _mm512_srli_epi32(_mm512_madd_epi16(rows, down), kSampleShift);
}

// A pixel's top texel pair in the low 64 bits, its bottom pair in the high.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m128i pairsAt(
    const uint32_t* texels, ptrdiff_t stride, int32_t at) {
  return _mm_unpacklo_epi64(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at)),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at + stride)));
}

// The texels of the pixels k, k + 4, k + 8 and k + 12, one a 128-bit quarter.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i fourPixels(
    const uint32_t* texels, ptrdiff_t stride, const int32_t* at, int k) {
  const __m256i low =
      _mm256_inserti128_si256(_mm256_castsi128_si256(pairsAt(texels, stride, at[k])),
                              pairsAt(texels, stride, at[k + 4]), 1);
  const __m256i high =
      _mm256_inserti128_si256(_mm256_castsi128_si256(pairsAt(texels, stride, at[k + 8])),
                              pairsAt(texels, stride, at[k + 12]), 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// x / 255 rounded, for 16-bit lanes holding products of two bytes.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i div255(__m512i x) {
  const __m512i t = _mm512_add_epi16(x, _mm512_set1_epi16(128));
  return _mm512_srli_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), 8);
}

// Eight pixels' samples (16-bit lanes) times opacity, OVER eight target pixels (16-bit
// lanes).
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i overLanes(__m512i src,
                                                                                 __m512i dst,
                                                                                 uint32_t opacity) {
  if (opacity != 255)
    src = div255(_mm512_mullo_epi16(src, _mm512_set1_epi16(static_cast<int16_t>(opacity))));
  const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
  const __m512i rest = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
  return _mm512_add_epi16(src, div255(_mm512_mullo_epi16(dst, rest)));
}

// Sixteen pixels' samples, from their texel offsets (a lane each, in order) and
// coordinates, OVER the sixteen target pixels dst; dst itself when every texel they read is
// clear.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i blendSixteen(
    const uint32_t* texels, ptrdiff_t stride, __m512i offsets, __m512i u, __m512i v, __m512i dst,
    uint32_t opacity) {
  alignas(64) int32_t at[16];
  _mm512_store_si512(at, offsets);
  const __m512i p0 = fourPixels(texels, stride, at, 0), p1 = fourPixels(texels, stride, at, 1),
                p2 = fourPixels(texels, stride, at, 2), p3 = fourPixels(texels, stride, at, 3);
  const __m512i any = _mm512_or_si512(_mm512_or_si512(p0, p1), _mm512_or_si512(p2, p3));
  if (_mm512_test_epi64_mask(any, any) == 0) return dst;

  const __m512i mask = _mm512_set1_epi32(kWeightOne - 1);
  const __m512i across =
      acrossWeights(_mm512_and_si512(_mm512_srli_epi32(u, 16 - kWeightBits), mask));
  const __m512i down = downWeights(_mm512_and_si512(_mm512_srli_epi32(v, 16 - kWeightBits), mask));
  // The quarters hold pixels (0 4 8 12) to (3 7 11 15), as the pair registers do.
  const __m512i s0 = sampleFour(p0, _mm512_shuffle_epi32(across, _MM_PERM_AAAA),
                                _mm512_shuffle_epi32(down, _MM_PERM_AAAA));
  const __m512i s1 = sampleFour(p1, _mm512_shuffle_epi32(across, _MM_PERM_BBBB),
                                _mm512_shuffle_epi32(down, _MM_PERM_BBBB));
  const __m512i s2 = sampleFour(p2, _mm512_shuffle_epi32(across, _MM_PERM_CCCC),
                                _mm512_shuffle_epi32(down, _MM_PERM_CCCC));
  const __m512i s3 = sampleFour(p3, _mm512_shuffle_epi32(across, _MM_PERM_DDDD),
                                _mm512_shuffle_epi32(down, _MM_PERM_DDDD));
  // 16-bit lanes of pixels (0 1 | 4 5 | 8 9 | 12 13) and (2 3 | ...); bytes of all sixteen
  // in order.
  const __m512i low = _mm512_packs_epi32(s0, s1), high = _mm512_packs_epi32(s2, s3);
  const __m512i packed = _mm512_packus_epi16(low, high);
  // Clear samples leave the target as it is; opaque ones replace it.
  if (_mm512_test_epi64_mask(packed, packed) == 0) return dst;
  constexpr uint64_t kAlphas = 0x8888888888888888u;
  if (opacity == 255 && (_mm512_cmpeq_epi8_mask(packed, _mm512_set1_epi8(-1)) & kAlphas) == kAlphas)
    return packed;
  const __m512i zero = _mm512_setzero_si512();
  return _mm512_packus_epi16(overLanes(low, _mm512_unpacklo_epi8(dst, zero), opacity),
                             overLanes(high, _mm512_unpackhi_epi8(dst, zero), opacity));
}

// The offsets of the top left texels the samples at (u, v) interpolate from.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i offsets(__m512i u, __m512i v,
                                                                               __m512i stride) {
  return _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(v, 16), stride),
                          _mm512_srai_epi32(u, 16));
}

// Sixteen pixels' coordinates from start, a 32-bit lane each.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i sixteenSteps(int64_t start,
                                                                                    int64_t step) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm512_add_epi32(_mm512_set1_epi32(static_cast<int32_t>(start)),
                          _mm512_mullo_epi32(lanes, _mm512_set1_epi32(static_cast<int32_t>(step))));
}

}  // namespace

[[gnu::target("avx512f,avx512bw")]] void innerPixelsAvx512(const TexelRows& p, const RowSteps& s,
                                                           uint32_t opacity, uint32_t* row,
                                                           int64_t first, int64_t last) {
  // Texel offsets are 32-bit lanes.
  if (static_cast<int64_t>(p.height) * p.stride > std::numeric_limits<int32_t>::max())
    return innerPixelsSse2(p, s, opacity, row, first, last);
  // Coordinates of the pixels inside lie within the picture, so 32-bit lanes hold them; the
  // steps wrap as the lanes do and still land on them exactly.
  __m512i u = sixteenSteps(s.u + first * s.du, s.du), v = sixteenSteps(s.v + first * s.dv, s.dv);
  const __m512i du = _mm512_set1_epi32(static_cast<int32_t>(16 * s.du));
  const __m512i dv = _mm512_set1_epi32(static_cast<int32_t>(16 * s.dv));
  const __m512i stride = _mm512_set1_epi32(static_cast<int32_t>(p.stride));
  int64_t i = first;
  for (; i + 16 <= last; i += 16) {
    uint32_t* out = row + i;
    _mm512_storeu_si512(out, blendSixteen(p.texels, p.stride, offsets(u, v, stride), u, v,
                                          _mm512_loadu_si512(out), opacity));
    u = _mm512_add_epi32(u, du);
    v = _mm512_add_epi32(v, dv);
  }
  if (i == last) return;
  // The last one to fifteen pixels: the lanes past last read the first texel and are not
  // stored.
  const auto kept = static_cast<__mmask16>((1u << (last - i)) - 1);
  uint32_t* out = row + i;
  _mm512_mask_storeu_epi32(
      out, kept,
      blendSixteen(p.texels, p.stride, _mm512_maskz_mov_epi32(kept, offsets(u, v, stride)), u, v,
                   _mm512_maskz_loadu_epi32(kept, out), opacity));
}

}  // namespace tv::bilinear

#pragma GCC diagnostic pop

#endif
