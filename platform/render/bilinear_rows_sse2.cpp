#include "platform/render/bilinear_rows.h"

#if defined(__x86_64__)

namespace tv::bilinear {

namespace {

// The weights of four pixels' samples, a pixel a 32-bit lane: across as the
// 16-bit pair (kWeightOne - wx, wx), down as wy twice.
struct Weights {
  __m128i across, down;
};

Weights weightsOf(__m128i u, __m128i v) {
  const __m128i mask = _mm_set1_epi32(kWeightOne - 1);
  const __m128i wx = _mm_and_si128(_mm_srli_epi32(u, 16 - kWeightBits), mask);
  const __m128i wy = _mm_and_si128(_mm_srli_epi32(v, 16 - kWeightBits), mask);
  return {_mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(kWeightOne), wx), _mm_slli_epi32(wx, 16)),
          _mm_or_si128(wy, _mm_slli_epi32(wy, 16))};
}

// One pixel's sample from the texels at `at` and the row below, its weights in
// every lane; its channels as 32-bit lanes.
[[gnu::always_inline]] inline __m128i sampleAt(const uint32_t* at, ptrdiff_t stride, __m128i across,
                                               __m128i down) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
  const __m128i bottom =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
  // Down each column first: top * (one - wy) + bottom * wy, at most 255 * 128,
  // in 16 bits.
  const __m128i columns = _mm_add_epi16(_mm_slli_epi16(top, kWeightBits),
                                        _mm_mullo_epi16(_mm_sub_epi16(bottom, top), down));
  // Then across the pair of columns, in 32 bits.
  const __m128i pairs = _mm_unpacklo_epi16(columns, _mm_unpackhi_epi64(columns, columns));
  return _mm_srli_epi32(_mm_madd_epi16(pairs, across), kSampleShift);
}

// x / 255 rounded, for 16-bit lanes holding products of two bytes.
__m128i div255(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels' samples (16-bit lanes) times opacity, OVER two target pixels
// (16-bit lanes).
__m128i overLanes(__m128i src, __m128i dst, uint32_t opacity) {
  if (opacity != 255)
    src = div255(_mm_mullo_epi16(src, _mm_set1_epi16(static_cast<int16_t>(opacity))));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(src, div255(_mm_mullo_epi16(dst, rest)));
}

// Four pixels' samples from the texels at at[0..3], OVER the four target pixels
// dst.
[[gnu::always_inline]] inline __m128i blendFour(const uint32_t* const at[4], ptrdiff_t stride,
                                                const Weights& w, __m128i dst, uint32_t opacity) {
  if (allClear(at, stride)) return dst;
  auto lane = [&](int k, __m128i v) {
    switch (k) {
      case 0:
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0));
      case 1:
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1));
      case 2:
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2));
      default:
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
  };
  auto sample = [&](int k) { return sampleAt(at[k], stride, lane(k, w.across), lane(k, w.down)); };
  const __m128i low = _mm_packs_epi32(sample(0), sample(1));
  const __m128i high = _mm_packs_epi32(sample(2), sample(3));
  const __m128i packed = _mm_packus_epi16(low, high);
  // Clear samples leave the target as it is; opaque ones replace it.
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(packed, zero)) == 0xffff) return dst;
  if (opacity == 255 &&
      (_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_set1_epi8(-1))) & 0x8888) == 0x8888)
    return packed;
  return _mm_packus_epi16(overLanes(low, _mm_unpacklo_epi8(dst, zero), opacity),
                          overLanes(high, _mm_unpackhi_epi8(dst, zero), opacity));
}

}  // namespace

void innerPixelsSse2(const TexelRows& p, const RowSteps& s, uint32_t opacity, uint32_t* row,
                     int64_t first, int64_t last) {
  int64_t u = s.u + first * s.du, v = s.v + first * s.dv;
  int64_t i = first;
  for (; i + 4 <= last; i += 4, u += 4 * s.du, v += 4 * s.dv) {
    auto* out = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(out, blendFour(fourTexels(p, s, u, v).data(), p.stride,
                                    weightsOf(fourSteps(u, s.du), fourSteps(v, s.dv)),
                                    _mm_loadu_si128(out), opacity));
  }
  if (i == last) return;
  LastPixels end(p, s, row, i, last, u, v);
  end.store(blendFour(end.texels(), p.stride, weightsOf(fourSteps(u, s.du), fourSteps(v, s.dv)),
                      end.target(), opacity),
            row + i);
}

}  // namespace tv::bilinear

#endif
