#include "platform/render/bilinear_affine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/bilinear_rows.h"

namespace tv {

using bilinear::kSampleShift;
using bilinear::kWeightBits;
using bilinear::kWeightOne;
using bilinear::RowSteps;

namespace {

constexpr int64_t kFixedOne = 1 << 16;
constexpr int64_t kFixedHalf = kFixedOne / 2;
// Fixed-point map entries beyond this would overflow 16.16.
constexpr double kFixedLimit = 32767.0;

std::optional<int64_t> toFixed(double v) {
  if (!(std::abs(v) < kFixedLimit)) return std::nullopt;
  return std::llround(v * static_cast<double>(kFixedOne));
}

// Target pixels a strip of columns is wide (a multiple of the sixteen pixels the widest way
// samples at a time). Turned a quarter, a strip's row reads two texel lines a pixel, which
// the next row reads again: 128 pixels' lines (16 KB) stay in a 32 KB level-one cache.
constexpr int64_t kStripPixels = 128;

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

// A target row's pixels: where its samples start and step, the pixels whose samples touch
// the picture and those whose texels all lie inside it.
struct RowSpans {
  uint32_t* row;
  RowSteps steps;
  Steps outer, inner;
};

// The four channels of a word are worked on two at a time in one integer, a lane of 16
// bits (products of two bytes) or of 32 (of a byte and both weights) each, none carrying
// into the next.
constexpr uint32_t kEvenBytes = 0x00ff00ffu;

// Each channel of word times a / 255, rounded, for a in [0, 255].
uint32_t mulUn8x4(uint32_t word, uint32_t a) {
  auto half = [a](uint32_t lanes) {
    const uint32_t t = lanes * a + 0x00800080u;
    return ((t + ((t >> 8) & kEvenBytes)) >> 8) & kEvenBytes;
  };
  return half(word & kEvenBytes) | half((word >> 8) & kEvenBytes) << 8;
}

// Each channel of a plus the same of b, at most 255.
uint32_t addUn8x4(uint32_t a, uint32_t b) {
  auto half = [](uint32_t x, uint32_t y) {
    const uint32_t t = (x & kEvenBytes) + (y & kEvenBytes);
    return (t | (0x01000100u - ((t >> 8) & kEvenBytes))) & kEvenBytes;
  };
  return half(a, b) | half(a >> 8, b >> 8) << 8;
}

// Channels 0 and 2 of word (shift 0), or 1 and 3 (shift 8), a 32-bit lane each.
uint64_t spread(uint32_t word, int shift) {
  const uint32_t lanes = (word >> shift) & kEvenBytes;
  return (lanes & 0xffu) | static_cast<uint64_t>(lanes >> 16) << 32;
}

// The bilinear sample of four texels (top left, top right, bottom left, bottom
// right) at weights wx, wy in [0, kWeightOne): each channel the four times their
// weights' products (which sum to kWeightOne squared), truncated.
uint32_t sample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  const uint64_t wtl = (kWeightOne - wx) * (kWeightOne - wy), wtr = wx * (kWeightOne - wy),
                 wbl = (kWeightOne - wx) * wy, wbr = wx * wy;
  auto half = [&](int shift) {
    const uint64_t sum = spread(tl, shift) * wtl + spread(tr, shift) * wtr +
                         spread(bl, shift) * wbl + spread(br, shift) * wbr;
    const uint64_t lanes = (sum >> kSampleShift) & 0x000000ff000000ffu;
    return static_cast<uint32_t>(lanes | lanes >> 16) & kEvenBytes;
  };
  return half(0) | half(8) << 8;
}

// Premultiplied s times opacity, OVER d.
uint32_t over(uint32_t s, uint32_t d, uint32_t opacity) {
  const uint32_t scaled = mulUn8x4(s, opacity);
  return addUn8x4(scaled, mulUn8x4(d, 255 - (scaled >> 24)));
}

// Pixels whose texels may lie partly outside the picture: every texel is
// checked.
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
    const uint32_t tl = texel(x, y), tr = texel(x + 1, y), bl = texel(x, y + 1),
                   br = texel(x + 1, y + 1);
    // Clear texels (around a cut-out, past the picture's edge) sample clear.
    if ((tl | tr | bl | br) == 0) continue;
    const uint32_t src = sample(tl, tr, bl, br, wx, wy);
    if (src != 0) row[i] = over(src, row[i], opacity);
  }
}

bilinear::InnerPixels innerPixelsFor(SamplerPath path) {
#if defined(__x86_64__)
  if (path == SamplerPath::avx512) return bilinear::innerPixelsAvx512;
  if (path == SamplerPath::avx2) return bilinear::innerPixelsAvx2;
  if (path == SamplerPath::sse2) return bilinear::innerPixelsSse2;
#endif
  return edgePixels;
}

}  // namespace

std::vector<SamplerPath> samplerPaths() {
  std::vector<SamplerPath> paths{SamplerPath::portable};
#if defined(__x86_64__)
  paths.push_back(SamplerPath::sse2);
  if (__builtin_cpu_supports("avx2")) paths.push_back(SamplerPath::avx2);
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
    paths.push_back(SamplerPath::avx512);
#endif
  return paths;
}

bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area) {
  static const SamplerPath fastest = samplerPaths().back();
  return drawBilinearAffine(picture, toTexel, opacity, target, stride, area, fastest);
}

bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area,
                        SamplerPath path) {
  const bilinear::InnerPixels innerPixels = innerPixelsFor(path);
  const auto a = toFixed(toTexel.a), b = toFixed(toTexel.b), c = toFixed(toTexel.c),
             d = toFixed(toTexel.d), e = toFixed(toTexel.e), f = toFixed(toTexel.f);
  if (!a || !b || !c || !d || !e || !f) return false;
  if (area.empty() || picture.width <= 0 || picture.height <= 0 || opacity == 0) return true;
  const int64_t w = picture.width, h = picture.height, n = area.width();
  std::vector<RowSpans> rows;
  rows.reserve(static_cast<size_t>(area.height()));
  for (int y = area.y0; y < area.y1; ++y) {
    // The first pixel's centre, in texels from the first texel's centre.
    const int64_t px = static_cast<int64_t>(area.x0) * kFixedOne + kFixedHalf;
    const int64_t py = static_cast<int64_t>(y) * kFixedOne + kFixedHalf;
    const RowSteps s{((*a * px + *b * py + kFixedHalf) >> 16) + *e - kFixedHalf,
                     ((*c * px + *d * py + kFixedHalf) >> 16) + *f - kFixedHalf, *a, *c};
    // Samples touch the picture from a texel left of it to its last; all four
    // of their texels lie inside from its first to the one before its last.
    const Steps outer = stepsWithin(s.u, s.du, -kFixedOne, w * kFixedOne - 1, n)
                            .within(stepsWithin(s.v, s.dv, -kFixedOne, h * kFixedOne - 1, n));
    if (outer.empty()) continue;
    const Steps inner = stepsWithin(s.u, s.du, 0, (w - 1) * kFixedOne - 1, n)
                            .within(stepsWithin(s.v, s.dv, 0, (h - 1) * kFixedOne - 1, n))
                            .within(outer);
    rows.push_back({target + static_cast<ptrdiff_t>(y) * stride + area.x0, s, outer, inner});
  }
  // Drawn in strips of columns, each from the top down: a strip's rows read nearby texels
  // whichever way the picture is turned, where whole rows of a picture turned near a quarter
  // would read a texel row a pixel.
  for (int64_t x0 = 0; x0 < n; x0 += kStripPixels) {
    const Steps strip{x0, std::min(n, x0 + kStripPixels)};
    for (const RowSpans& r : rows) {
      const Steps outer = r.outer.within(strip);
      if (outer.empty()) continue;
      const Steps inner = r.inner.within(outer);
      if (inner.empty()) {
        edgePixels(picture, r.steps, opacity, r.row, outer.first, outer.last);
        continue;
      }
      edgePixels(picture, r.steps, opacity, r.row, outer.first, inner.first);
      innerPixels(picture, r.steps, opacity, r.row, inner.first, inner.last);
      edgePixels(picture, r.steps, opacity, r.row, inner.last, outer.last);
    }
  }
  return true;
}

}  // namespace tv
