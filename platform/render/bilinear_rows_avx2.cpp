#include "platform/render/bilinear_rows.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <limits>

namespace tv::bilinear {

namespace {

// Eight pixels an iteration. Their texel offsets are worked out in vector lanes; each
// register then holds two pixels, (0 4), (1 5), (2 6) or (3 7), a 128-bit half each, so that
// the packs put all eight back in order. Each pixel's sample is two multiply-adds: across
// each texel pair with the bytes as unsigned and the weights as signed bytes, then down the
// two rows with 16-bit weights. Both weights are negated so that they fit (one - wx may be
// 128): across, a channel is at least -255 * 128, which 16 bits hold; down, the two negatives
// make the exact positive sum of the four products, truncated as pixman truncates it.

// The across weights of a pixel a 32-bit lane, the signed bytes (wx - one, -wx) twice.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i acrossWeights(__m256i wx) {
  const __m256i pair = _mm256_or_si256(
      _mm256_or_si256(wx, _mm256_set1_epi32(0x80)),
      _mm256_and_si256(_mm256_slli_epi32(_mm256_sub_epi32(_mm256_setzero_si256(), wx), 8),
                       _mm256_set1_epi32(0xff00)));
  return _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
}

// The down weights of a pixel a 32-bit lane, the 16-bit pair (wy - one, -wy).
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i downWeights(__m256i wy) {
  return _mm256_or_si256(_mm256_and_si256(_mm256_sub_epi32(wy, _mm256_set1_epi32(kWeightOne)),
                                          _mm256_set1_epi32(0xffff)),
                         _mm256_slli_epi32(_mm256_sub_epi32(_mm256_setzero_si256(), wy), 16));
}

// The samples of two pixels, one a 128-bit half of pairs (its top texel pair, then its
// bottom one), across and down its weights in every lane of its half. Their channels come
// out as 32-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i sampleTwo(__m256i pairs, __m256i across,
                                                                     __m256i down) {
  // Each channel's four texels side by side: top left, top right, bottom left, bottom right.
  const __m256i byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,
                                             0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i rows = _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, byChannel), across);
  return _mm256_srli_epi32(_mm256_madd_epi16(rows, down), kSampleShift);
}

// The texels of pixels a and b, one a 128-bit half: its top texel pair in the low 64 bits,
// its bottom pair in the high.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i twoPixels(const uint32_t* texels,
                                                                     ptrdiff_t stride, int32_t a,
                                                                     int32_t b) {
  auto pairs = [=](int32_t at) {
    return _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at + stride)));
  };
  return _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(a)), pairs(b), 1);
}

// x / 255 rounded, for 16-bit lanes holding products of two bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i div255(__m256i x) {
  const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Four pixels' samples (16-bit lanes) times opacity, OVER four target pixels (16-bit lanes).
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i overLanes(__m256i src, __m256i dst,
                                                                     uint32_t opacity) {
  if (opacity != 255)
    src = div255(_mm256_mullo_epi16(src, _mm256_set1_epi16(static_cast<int16_t>(opacity))));
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                               _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return _mm256_add_epi16(src, div255(_mm256_mullo_epi16(dst, rest)));
}

// Eight pixels' samples, from their texel offsets (a lane each, in order) and coordinates,
// OVER the eight target pixels dst; dst itself when every texel they read is clear.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blendEight(const uint32_t* texels,
                                                                      ptrdiff_t stride,
                                                                      __m256i offsets, __m256i u,
                                                                      __m256i v, __m256i dst,
                                                                      uint32_t opacity) {
  alignas(32) int32_t at[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
  const __m256i p0 = twoPixels(texels, stride, at[0], at[4]),
                p1 = twoPixels(texels, stride, at[1], at[5]),
                p2 = twoPixels(texels, stride, at[2], at[6]),
                p3 = twoPixels(texels, stride, at[3], at[7]);
  const __m256i any = _mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3));
  if (_mm256_testz_si256(any, any)) return dst;

  const __m256i mask = _mm256_set1_epi32(kWeightOne - 1);
  const __m256i across =
      acrossWeights(_mm256_and_si256(_mm256_srli_epi32(u, 16 - kWeightBits), mask));
  const __m256i down = downWeights(_mm256_and_si256(_mm256_srli_epi32(v, 16 - kWeightBits), mask));
  // The halves hold pixels (0 4), (1 5), (2 6) and (3 7), as the pair registers do.
  const __m256i s0 =
      sampleTwo(p0, _mm256_shuffle_epi32(across, 0x00), _mm256_shuffle_epi32(down, 0x00));
  const __m256i s1 =
      sampleTwo(p1, _mm256_shuffle_epi32(across, 0x55), _mm256_shuffle_epi32(down, 0x55));
  const __m256i s2 =
      sampleTwo(p2, _mm256_shuffle_epi32(across, 0xaa), _mm256_shuffle_epi32(down, 0xaa));
  const __m256i s3 =
      sampleTwo(p3, _mm256_shuffle_epi32(across, 0xff), _mm256_shuffle_epi32(down, 0xff));
  // 16-bit lanes of pixels (0 1 | 4 5) and (2 3 | 6 7); bytes of all eight in order.
  const __m256i low = _mm256_packs_epi32(s0, s1), high = _mm256_packs_epi32(s2, s3);
  const __m256i packed = _mm256_packus_epi16(low, high);
  // Clear samples leave the target as it is; opaque ones replace it.
  const __m256i zero = _mm256_setzero_si256();
  if (_mm256_testz_si256(packed, packed)) return dst;
  if (opacity == 255 && (static_cast<uint32_t>(_mm256_movemask_epi8(
                             _mm256_cmpeq_epi8(packed, _mm256_set1_epi8(-1)))) &
                         0x88888888u) == 0x88888888u)
    return packed;
  return _mm256_packus_epi16(overLanes(low, _mm256_unpacklo_epi8(dst, zero), opacity),
                             overLanes(high, _mm256_unpackhi_epi8(dst, zero), opacity));
}

// Eight pixels' coordinates from start, a 32-bit lane each.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i eightSteps(int64_t start, int64_t step) {
  auto at = [=](int k) { return static_cast<int32_t>(start + k * step); };
  return _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
}

// The offsets of the top left texels the samples at (u, v) interpolate from.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i offsets(__m256i u, __m256i v,
                                                                   __m256i stride) {
  return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), stride),
                          _mm256_srai_epi32(u, 16));
}

}  // namespace

[[gnu::target("avx2")]] void innerPixelsAvx2(const TexelRows& p, const RowSteps& s,
                                             uint32_t opacity, uint32_t* row, int64_t first,
                                             int64_t last) {
  // Texel offsets are 32-bit lanes.
  if (static_cast<int64_t>(p.height) * p.stride > std::numeric_limits<int32_t>::max())
    return innerPixelsSse2(p, s, opacity, row, first, last);
  // Coordinates of the pixels inside lie within the picture, so 32-bit lanes hold them; the
  // steps wrap as the lanes do and still land on them exactly.
  const int64_t u0 = s.u + first * s.du, v0 = s.v + first * s.dv;
  __m256i u = eightSteps(u0, s.du), v = eightSteps(v0, s.dv);
  const __m256i du = _mm256_set1_epi32(static_cast<int32_t>(8 * s.du));
  const __m256i dv = _mm256_set1_epi32(static_cast<int32_t>(8 * s.dv));
  const __m256i stride = _mm256_set1_epi32(static_cast<int32_t>(p.stride));
  int64_t i = first;
  for (; i + 8 <= last; i += 8) {
    auto* out = reinterpret_cast<__m256i*>(row + i);
    _mm256_storeu_si256(out, blendEight(p.texels, p.stride, offsets(u, v, stride), u, v,
                                        _mm256_loadu_si256(out), opacity));
    u = _mm256_add_epi32(u, du);
    v = _mm256_add_epi32(v, dv);
  }
  if (i == last) return;
  // The last one to seven pixels: the lanes past last read the first texel and are not
  // stored.
  const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int32_t>(last - i)),
                                          _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto* out = reinterpret_cast<int*>(row + i);
  _mm256_maskstore_epi32(
      out, kept,
      blendEight(p.texels, p.stride, _mm256_and_si256(offsets(u, v, stride), kept), u, v,
                 _mm256_maskload_epi32(out, kept), opacity));
}

}  // namespace tv::bilinear

#endif
