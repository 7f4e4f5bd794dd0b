#include "tools/art/surfaces/relief.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/blur.h"
#include "tools/art/surfaces/distance.h"

namespace tarvik::art {

using tv::Vec2;

namespace {

constexpr float kReliefFlatness = 0.15f;  // pixels
// Running maximum over a window of half-width r along one line (van Herk and Gil-Werman):
// blocks of the window's size, with maxima from each block's start and from its end.
void maxLine(float* data, int n, int step, int r, std::vector<float>& fwd, std::vector<float>& back,
             std::vector<float>& out) {
  const int k = 2 * r + 1;
  fwd.resize(static_cast<size_t>(n));
  back.resize(static_cast<size_t>(n));
  out.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float v = data[i * step];
    fwd[static_cast<size_t>(i)] = i % k == 0 ? v : std::max(v, fwd[static_cast<size_t>(i) - 1]);
  }
  for (int i = n - 1; i >= 0; --i) {
    const float v = data[i * step];
    back[static_cast<size_t>(i)] =
        (i % k == k - 1 || i == n - 1) ? v : std::max(v, back[static_cast<size_t>(i) + 1]);
  }
  for (int i = 0; i < n; ++i) {
    const int lo = std::max(0, i - r), hi = std::min(n - 1, i + r);
    out[static_cast<size_t>(i)] =
        std::max(back[static_cast<size_t>(lo)], fwd[static_cast<size_t>(hi)]);
  }
  for (int i = 0; i < n; ++i) data[i * step] = out[static_cast<size_t>(i)];
}

}  // namespace

Relief::Relief(const Painter& p, const Path& shape, float roundness, const HeightField& height,
               FillRule rule)
    : toPixels_(p.matrix()) {
  const float scale = std::max(p.pixelScale(), 1e-6f);
  // Beyond the reach of drawing only the distance to the outline matters: a margin of the
  // rounding's width keeps it true.
  const int pad = static_cast<int>(std::ceil(roundness * scale)) + 2;
  const PixelRect reach = p.reach();
  const Coverage cov =
      rasterize(shape.flatten(toPixels_, kReliefFlatness),
                {reach.x0 - pad, reach.y0 - pad, reach.x1 + pad, reach.y1 + pad}, rule);
  if (cov.rect.empty()) return;
  const int margin = 2;
  x0_ = cov.rect.x0 - margin;
  y0_ = cov.rect.y0 - margin;
  w_ = cov.rect.width() + 2 * margin;
  h_ = cov.rect.height() + 2 * margin;
  const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
  const size_t stride = static_cast<size_t>(w_);
  std::vector<float> coverage(n, 0.0f);
  for (int y = cov.rect.y0; y < cov.rect.y1; ++y)
    for (int x = cov.rect.x0; x < cov.rect.x1; ++x)
      coverage[static_cast<size_t>(y - y0_) * stride + static_cast<size_t>(x - x0_)] = cov.at(x, y);

  // Distance in from the outline, in pixels, from the pixels the shape leaves uncovered.
  std::vector<uint8_t> outside(n);
  for (size_t i = 0; i < n; ++i) outside[i] = coverage[i] < 0.5f;
  const std::vector<float> depth = nearestSites(outside, w_, h_).distance;

  // How far in the middle of the part lies near each point: a narrow part rounds over
  // within its own half-width instead of folding along its middle.
  const float radius = std::max(1.0f, roundness * scale);
  std::vector<float> middle = depth;
  {
    const int r = static_cast<int>(std::ceil(radius));
    std::vector<float> fwd, back, out;
    for (int y = 0; y < h_; ++y)
      maxLine(&middle[static_cast<size_t>(y) * stride], w_, 1, r, fwd, back, out);
    for (int x = 0; x < w_; ++x)
      maxLine(&middle[static_cast<size_t>(x)], h_, w_, r, fwd, back, out);
  }

  // Height in pixels: a quarter circle across the rim, level beyond it, then the detail.
  const Affine toDesign = toPixels_.inverse();
  inside_.assign(n, 0.0f);
  std::vector<float> heights(n, 0.0f), detail;
  // The detail is sampled on every other pixel and filled in between: it changes slowly
  // against the pixels, and this costs a quarter of sampling it everywhere.
  const int cw = w_ / 2 + 2, ch = h_ / 2 + 2;
  std::vector<float> sampled;
  if (height) {
    detail.assign(n, 0.0f);
    sampled.assign(static_cast<size_t>(cw) * static_cast<size_t>(ch), 0.0f);
    for (int cy = 0; cy < ch; ++cy) {
      for (int cx = 0; cx < cw; ++cx) {
        const Vec2 q = toDesign.apply(
            {static_cast<float>(2 * cx + x0_) + 0.5f, static_cast<float>(2 * cy + y0_) + 0.5f});
        sampled[static_cast<size_t>(cy) * static_cast<size_t>(cw) + static_cast<size_t>(cx)] =
            height(q);
      }
    }
  }
  auto detailAt = [&](int x, int y) {
    const int cx = x / 2, cy = y / 2;
    const float fx = 0.5f * static_cast<float>(x - 2 * cx),
                fy = 0.5f * static_cast<float>(y - 2 * cy);
    const float* r0 =
        &sampled[static_cast<size_t>(cy) * static_cast<size_t>(cw) + static_cast<size_t>(cx)];
    const float* r1 = r0 + cw;
    const float top = r0[0] + (r0[1] - r0[0]) * fx, bottom = r1[0] + (r1[1] - r1[0]) * fx;
    return top + (bottom - top) * fy;
  };
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const size_t i = static_cast<size_t>(y) * stride + static_cast<size_t>(x);
      if (coverage[i] <= 0) {
        if (height) heights[i] = detail[i] = std::min(0.0f, detailAt(x, y) * scale);
        continue;
      }
      const float d = depth[i] + coverage[i] - 0.5f;
      const float rim = std::clamp(middle[i] + 0.5f, 1.0f, radius);
      const float s = std::clamp(d / rim, 0.0f, 1.0f);
      inside_[i] = std::clamp(d / radius, 0.0f, 1.0f);
      const float u = 1.0f - s;
      float hgt = rim * std::sqrt(std::max(0.0f, 1.0f - u * u));
      if (height) {
        // Rises of the detail come in from nothing at the outline so that they round over
        // with it; hollows reach right to it and beyond, since pulling them up to the
        // outline's level would raise a lip all round the shape.
        const float raw = detailAt(x, y) * scale;
        detail[i] = raw > 0 ? raw * std::min(1.0f, inside_[i] * 3.0f) : raw;
        hgt += detail[i];
      }
      heights[i] = hgt;
    }
  }
  blurValues(heights, w_, h_, std::clamp(radius * 0.06f, 0.6f, 3.0f));

  // Hollows of the detail against the detail around them, over about the rim's width.
  cavity_.assign(n, 0.0f);
  if (height) {
    std::vector<float> around = detail;
    blurValues(around, w_, h_, radius * 0.5f);
    const float depth = 0.15f * radius;
    for (size_t i = 0; i < n; ++i)
      cavity_[i] = std::clamp((detail[i] - around[i]) / depth, -1.0f, 1.0f);
  }

  normals_.assign(n, Normal{});
  for (int y = 1; y + 1 < h_; ++y) {
    for (int x = 1; x + 1 < w_; ++x) {
      const size_t i = static_cast<size_t>(y) * stride + static_cast<size_t>(x);
      if (coverage[i] <= 0) continue;
      const float dx = 0.5f * (heights[i + 1] - heights[i - 1]);
      const float dy = 0.5f * (heights[i + stride] - heights[i - stride]);
      normals_[i] = normalize(-dx, -dy, 1.0f);
    }
  }
}

ReliefPoint Relief::at(Vec2 q) const {
  if (w_ <= 0) return {q, {}, 0, 0};
  const Vec2 px = toPixels_.apply(q);
  const int x = std::clamp(static_cast<int>(std::floor(px.x)) - x0_, 0, w_ - 1);
  const int y = std::clamp(static_cast<int>(std::floor(px.y)) - y0_, 0, h_ - 1);
  const size_t i = static_cast<size_t>(y) * w_ + static_cast<size_t>(x);
  return {q, normals_[i], inside_[i], cavity_[i]};
}

void fillRelief(Painter& p, const Path& shape, float roundness, const Surface& surface,
                const HeightField& height, FillRule rule) {
  const Relief relief(p, shape, roundness, height, rule);
  p.fill(shape, Paint::function([&](Vec2 q) { return surface(relief.at(q)); }), 1, Blend::over,
         rule);
}

}  // namespace tarvik::art
