#include "tools/art/paint/coverage.h"

#include <algorithm>
#include <cmath>

namespace tarvik::art {

using tv::Vec2;

namespace {

// Signed-area accumulator: each row holds the change of coverage from one pixel to the
// next; a running sum along the row gives the winding-weighted coverage.
class Accumulator {
 public:
  Accumulator(int w, int h)
      : w_(w), h_(h), stride_(w + 2), acc_(static_cast<size_t>(stride_) * h) {}

  // Adds the edge a->b (coordinates local to the rectangle).
  void addEdge(Vec2 a, Vec2 b) {
    if (a.y == b.y) return;
    // Parts left of the rectangle still wind the pixels to their right: they are pushed
    // onto its left border. Parts right of it affect nothing but are kept on the border so
    // that every row's sum returns to zero.
    const float fw = static_cast<float>(w_);
    float cuts[2];
    int n = 0;
    for (float xb : {0.0f, fw}) {
      if ((a.x - xb) * (b.x - xb) < 0) cuts[n++] = (xb - a.x) / (b.x - a.x);
    }
    if (n == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
    Vec2 prev = a;
    for (int i = 0; i <= n; ++i) {
      const Vec2 next = i < n ? a + (b - a) * cuts[i] : b;
      addClamped(prev, next, fw);
      prev = next;
    }
  }

  Coverage finish(const PixelRect& rect) const {
    Coverage out{rect, std::vector<float>(static_cast<size_t>(w_) * h_)};
    for (int y = 0; y < h_; ++y) {
      float sum = 0;
      const float* row = &acc_[static_cast<size_t>(y) * stride_];
      float* dst = &out.values[static_cast<size_t>(y) * w_];
      for (int x = 0; x < w_; ++x) {
        sum += row[x];
        dst[x] = std::min(1.0f, std::fabs(sum));
      }
    }
    return out;
  }

 private:
  void addClamped(Vec2 a, Vec2 b, float fw) {
    a.x = std::clamp(a.x, 0.0f, fw);
    b.x = std::clamp(b.x, 0.0f, fw);
    addLine(a, b, fw);
  }

  // Area to the left of x = t covered by a line running uniformly from x0 to x1, as the
  // integral of clamp(t - x, 0, 1) over x.
  static float ramp(float s) { return s > 0 ? 0.5f * s * s : 0.0f; }

  void addLine(Vec2 a, Vec2 b, float fw) {
    float dir = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      dir = -1;
    }
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    const int rowStart = std::max(0, static_cast<int>(std::floor(a.y)));
    const int rowEnd = std::min(h_, static_cast<int>(std::ceil(b.y)));
    for (int r = rowStart; r < rowEnd; ++r) {
      const float yt = std::max(a.y, static_cast<float>(r));
      const float yb = std::min(b.y, static_cast<float>(r + 1));
      if (yb <= yt) continue;
      // Interpolation may stray a rounding error past the clamped ends.
      float x0 = std::clamp(a.x + (yt - a.y) * dxdy, 0.0f, fw);
      float x1 = std::clamp(a.x + (yb - a.y) * dxdy, 0.0f, fw);
      const float d = (yb - yt) * dir;
      if (x0 > x1) std::swap(x0, x1);
      float* row = &acc_[static_cast<size_t>(r) * stride_];
      const int i0 = static_cast<int>(std::floor(x0));
      const int i1 = static_cast<int>(std::floor(x1));
      if (i1 == i0 || x1 - x0 < 1e-6f) {
        const float frac = 0.5f * (x0 + x1) - static_cast<float>(i0);
        row[i0] += d * (1 - frac);
        row[i0 + 1] += d * frac;
        continue;
      }
      const float inv = d / (x1 - x0);
      float prev = 0;
      for (int i = i0; i <= i1 + 1; ++i) {
        const float t = static_cast<float>(i + 1);
        const float cov = inv * (ramp(t - x0) - ramp(t - x1) - ramp(t - 1 - x0) + ramp(t - 1 - x1));
        row[i] += cov - prev;
        prev = cov;
      }
    }
  }

  int w_, h_, stride_;
  std::vector<float> acc_;
};

}  // namespace

Coverage rasterize(const std::vector<Polygon>& polygons, const PixelRect& clip, FillRule rule) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& poly : polygons) {
    for (const Vec2& p : poly) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return {};
  const PixelRect bounds{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                         static_cast<int>(std::ceil(maxX)) + 1,
                         static_cast<int>(std::ceil(maxY)) + 1};
  const PixelRect rect = bounds.intersect(clip);
  if (rect.empty()) return {};
  Accumulator acc(rect.width(), rect.height());
  const Vec2 origin{static_cast<float>(rect.x0), static_cast<float>(rect.y0)};
  for (const auto& poly : polygons) {
    if (poly.size() < 3) continue;
    const bool flip = rule == FillRule::unite && signedArea(poly) < 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
      Vec2 a = poly[i] - origin, b = poly[(i + 1) % n] - origin;
      if (flip) std::swap(a, b);
      acc.addEdge(a, b);
    }
  }
  return acc.finish(rect);
}

}  // namespace tarvik::art
