#include "platform/render/bilinear_affine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv {

namespace {

constexpr int kWeightBits = 7;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
// Both weights applied: a channel times kWeightOne squared, truncated back (as pixman does,
// so that pictures drawn either way match).
constexpr int kSampleShift = 2 * kWeightBits;
constexpr int64_t kFixedOne = 1 << 16;
constexpr int64_t kFixedHalf = kFixedOne / 2;
// Fixed-point map entries beyond this would overflow 16.16.
constexpr double kFixedLimit = 32767.0;

std::optional<int64_t> toFixed(double v) {
  if (!(std::abs(v) < kFixedLimit)) return std::nullopt;
  return std::llround(v * static_cast<double>(kFixedOne));
}

int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t ceilDiv(int64_t a, int64_t b) {
  return -floorDiv(-a, b);
}

// The steps [first, last) of [0, n) at which start + i * step lies in [lo, hi].
struct Steps {
  int64_t first = 0, last = 0;
  bool empty() const { return last <= first; }
  Steps within(const Steps& o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
};

Steps stepsWithin(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t n) {
  if (step == 0) return start >= lo && start <= hi ? Steps{0, n} : Steps{};
  int64_t first = 0, last = 0;
  if (step > 0) {
    first = ceilDiv(lo - start, step);
    last = floorDiv(hi - start, step) + 1;
  } else {
    first = ceilDiv(hi - start, step);
    last = floorDiv(lo - start, step) + 1;
  }
  return {std::clamp<int64_t>(first, 0, n), std::clamp<int64_t>(last, 0, n)};
}

// a * b / 255, rounded, for a and b in [0, 255].
uint32_t mulUn8(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

uint32_t channel(uint32_t word, int shift) {
  return (word >> shift) & 0xff;
}

// The bilinear sample of four texels (top left, top right, bottom left, bottom right) at
// weights wx, wy in [0, kWeightOne).
uint32_t sample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t left = channel(tl, shift) * (kWeightOne - wy) + channel(bl, shift) * wy;
    const uint32_t right = channel(tr, shift) * (kWeightOne - wy) + channel(br, shift) * wy;
    const uint32_t s = (left * (kWeightOne - wx) + right * wx) >> kSampleShift;
    out |= s << shift;
  }
  return out;
}

// Premultiplied s times opacity, OVER d.
uint32_t over(uint32_t s, uint32_t d, uint32_t opacity) {
  uint32_t scaled = 0;
  for (int shift = 0; shift < 32; shift += 8) scaled |= mulUn8(channel(s, shift), opacity) << shift;
  const uint32_t rest = 255 - channel(scaled, 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= std::min(255u, channel(scaled, shift) + mulUn8(channel(d, shift), rest)) << shift;
  return out;
}

// Where a row's samples start and how they step, in 16.16 texels from the texel centres.
struct RowSteps {
  int64_t u, v, du, dv;
};

// Pixels whose texels may lie partly outside the picture: every texel is checked.
void edgePixels(const TexelRows& p, const RowSteps& s, uint32_t opacity, uint32_t* row,
                int64_t first, int64_t last) {
  auto texel = [&](int64_t x, int64_t y) {
    return x >= 0 && x < p.width && y >= 0 && y < p.height ? p.texels[y * p.stride + x] : 0u;
  };
  for (int64_t i = first; i < last; ++i) {
    const int64_t u = s.u + i * s.du, v = s.v + i * s.dv;
    const int64_t x = u >> 16, y = v >> 16;
    const auto wx = static_cast<uint32_t>((u >> (16 - kWeightBits)) & (kWeightOne - 1));
    const auto wy = static_cast<uint32_t>((v >> (16 - kWeightBits)) & (kWeightOne - 1));
    const uint32_t src =
        sample(texel(x, y), texel(x + 1, y), texel(x, y + 1), texel(x + 1, y + 1), wx, wy);
    if (src != 0) row[i] = over(src, row[i], opacity);
  }
}

#if defined(__SSE2__)

// The weights of four pixels' samples, a pixel a 32-bit lane: across as the 16-bit pair
// (kWeightOne - wx, wx), down as wy twice.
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

// One pixel's sample from the texels at `at` and the row below, its weights in every lane;
// its channels as 32-bit lanes.
[[gnu::always_inline]] inline __m128i sampleAt(const uint32_t* at, ptrdiff_t stride, __m128i across,
                                               __m128i down) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
  const __m128i bottom =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
  // Down each column first: top * (one - wy) + bottom * wy, at most 255 * 128, in 16 bits.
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

// Two pixels' samples (16-bit lanes) times opacity, OVER two target pixels (16-bit lanes).
__m128i overLanes(__m128i src, __m128i dst, uint32_t opacity) {
  if (opacity != 255)
    src = div255(_mm_mullo_epi16(src, _mm_set1_epi16(static_cast<int16_t>(opacity))));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(src, div255(_mm_mullo_epi16(dst, rest)));
}

// Four pixels' samples from the texels at at[0..3], OVER the four target pixels dst.
[[gnu::always_inline]] inline __m128i blendFour(const uint32_t* const at[4], ptrdiff_t stride,
                                                const Weights& w, __m128i dst, uint32_t opacity) {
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

// Pixels whose four texels all lie inside the picture, four at a time. Their coordinates
// then lie within the picture too, so they fit 32-bit lanes.
void innerPixels(const TexelRows& p, const RowSteps& s, uint32_t opacity, uint32_t* row,
                 int64_t first, int64_t last) {
  int64_t u = s.u + first * s.du, v = s.v + first * s.dv;
  auto lanes = [](int64_t start, int64_t step) {
    return _mm_setr_epi32(static_cast<int32_t>(start), static_cast<int32_t>(start + step),
                          static_cast<int32_t>(start + 2 * step),
                          static_cast<int32_t>(start + 3 * step));
  };
  auto texels = [&](int64_t uk, int64_t vk) {
    return p.texels + (vk >> 16) * p.stride + (uk >> 16);
  };
  int64_t i = first;
  for (; i + 4 <= last; i += 4, u += 4 * s.du, v += 4 * s.dv) {
    const uint32_t* const at[4] = {texels(u, v), texels(u + s.du, v + s.dv),
                                   texels(u + 2 * s.du, v + 2 * s.dv),
                                   texels(u + 3 * s.du, v + 3 * s.dv)};
    auto* out = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(out, blendFour(at, p.stride, weightsOf(lanes(u, s.du), lanes(v, s.dv)),
                                    _mm_loadu_si128(out), opacity));
  }
  if (i == last) return;
  // The last one to three; the lanes past them sample the first one's texels and are dropped.
  const int64_t left = last - i;
  alignas(16) uint32_t dst[4] = {};
  const uint32_t* at[4];
  for (int64_t k = 0; k < 4; ++k) {
    const int64_t j = k < left ? k : 0;
    at[k] = texels(u + j * s.du, v + j * s.dv);
    if (k < left) dst[k] = row[i + k];
  }
  const __m128i w = blendFour(at, p.stride, weightsOf(lanes(u, s.du), lanes(v, s.dv)),
                              _mm_load_si128(reinterpret_cast<const __m128i*>(dst)), opacity);
  _mm_store_si128(reinterpret_cast<__m128i*>(dst), w);
  for (int64_t k = 0; k < left; ++k) row[i + k] = dst[k];
}

#else

void innerPixels(const TexelRows& p, const RowSteps& s, uint32_t opacity, uint32_t* row,
                 int64_t first, int64_t last) {
  edgePixels(p, s, opacity, row, first, last);
}

#endif

}  // namespace

bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area) {
  const auto a = toFixed(toTexel.a), b = toFixed(toTexel.b), c = toFixed(toTexel.c),
             d = toFixed(toTexel.d), e = toFixed(toTexel.e), f = toFixed(toTexel.f);
  if (!a || !b || !c || !d || !e || !f) return false;
  if (area.empty() || picture.width <= 0 || picture.height <= 0 || opacity == 0) return true;
  const int64_t w = picture.width, h = picture.height, n = area.width();
  for (int y = area.y0; y < area.y1; ++y) {
    // The first pixel's centre, in texels from the first texel's centre.
    const int64_t px = static_cast<int64_t>(area.x0) * kFixedOne + kFixedHalf;
    const int64_t py = static_cast<int64_t>(y) * kFixedOne + kFixedHalf;
    const RowSteps s{((*a * px + *b * py + kFixedHalf) >> 16) + *e - kFixedHalf,
                     ((*c * px + *d * py + kFixedHalf) >> 16) + *f - kFixedHalf, *a, *c};
    // Samples touch the picture from a texel left of it to its last; all four of their texels
    // lie inside from its first to the one before its last.
    const Steps outer = stepsWithin(s.u, s.du, -kFixedOne, w * kFixedOne - 1, n)
                            .within(stepsWithin(s.v, s.dv, -kFixedOne, h * kFixedOne - 1, n));
    if (outer.empty()) continue;
    const Steps inner = stepsWithin(s.u, s.du, 0, (w - 1) * kFixedOne - 1, n)
                            .within(stepsWithin(s.v, s.dv, 0, (h - 1) * kFixedOne - 1, n))
                            .within(outer);
    uint32_t* row = target + static_cast<ptrdiff_t>(y) * stride + area.x0;
    if (inner.empty()) {
      edgePixels(picture, s, opacity, row, outer.first, outer.last);
      continue;
    }
    edgePixels(picture, s, opacity, row, outer.first, inner.first);
    innerPixels(picture, s, opacity, row, inner.first, inner.last);
    edgePixels(picture, s, opacity, row, inner.last, outer.last);
  }
  return true;
}

}  // namespace tv
