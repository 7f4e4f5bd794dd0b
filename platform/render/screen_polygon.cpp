#include "platform/render/screen_polygon.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

float along(const ScreenVertex& v, int axis) {
  return axis == 0 ? v.position.x : v.position.y;
}

// Where the edge between a and b crosses the line at `at` on the axis. The two ends are put
// in one order first, so that two tiles cutting the same edge from either side agree to the
// last bit and their shared corners round alike (no cracks between tiles).
ScreenVertex cut(ScreenVertex a, ScreenVertex b, int axis, float at) {
  const bool swap = along(a, axis) > along(b, axis) ||
                    (along(a, axis) == along(b, axis) && along(a, 1 - axis) > along(b, 1 - axis));
  if (swap) std::swap(a, b);
  const double t = (static_cast<double>(at) - along(a, axis)) /
                   (static_cast<double>(along(b, axis)) - along(a, axis));
  auto lerp = [t](float p, float q) {
    return static_cast<float>(p + (static_cast<double>(q) - p) * t);
  };
  ScreenVertex v{{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)},
                 {lerp(a.uv.x, b.uv.x), lerp(a.uv.y, b.uv.y)}};
  (axis == 0 ? v.position.x : v.position.y) = at;
  return v;
}

bool finite(const ScreenVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
         std::isfinite(v.uv.y);
}

}  // namespace

ScreenPolygon::ScreenPolygon(const ScreenQuad& quad) {
  for (const ScreenVertex& v : quad)
    if (!finite(v)) return;
  for (const ScreenVertex& v : quad) push(v);
}

void ScreenPolygon::push(const ScreenVertex& v) {
  // Corners that land on each other add nothing but empty triangles.
  if (size_ > 0 && corners_[size_ - 1].position == v.position) return;
  if (size_ < kMaxCorners) corners_[size_++] = v;
}

ScreenPolygon ScreenPolygon::clippedTo(const PixelRect& r) const {
  if (empty() || r.empty()) return {};
  // One pass per axis keeps [lo, hi]; each edge's crossings are taken from its own ends.
  auto slab = [](const ScreenPolygon& in, int axis, float lo, float hi) {
    ScreenPolygon out;
    for (size_t i = 0; i < in.size_; ++i) {
      const ScreenVertex& a = in.corners_[i];
      const ScreenVertex& b = in.corners_[(i + 1) % in.size_];
      const float pa = along(a, axis), pb = along(b, axis);
      if (pa >= lo && pa <= hi) out.push(a);
      const bool crossesLo = (pa < lo) != (pb < lo);
      const bool crossesHi = (pa > hi) != (pb > hi);
      if (pa <= pb) {
        if (crossesLo) out.push(cut(a, b, axis, lo));
        if (crossesHi) out.push(cut(a, b, axis, hi));
      } else {
        if (crossesHi) out.push(cut(a, b, axis, hi));
        if (crossesLo) out.push(cut(a, b, axis, lo));
      }
    }
    if (out.size_ > 1 && out.corners_[0].position == out.corners_[out.size_ - 1].position)
      --out.size_;
    return out;
  };
  const ScreenPolygon inX = slab(*this, 0, static_cast<float>(r.x0), static_cast<float>(r.x1));
  if (inX.empty()) return {};
  ScreenPolygon inXY = slab(inX, 1, static_cast<float>(r.y0), static_cast<float>(r.y1));
  if (inXY.empty()) return {};
  return inXY;
}

PixelRect ScreenPolygon::bounds() const {
  if (size_ == 0) return {};
  float x0 = corners_[0].position.x, x1 = x0;
  float y0 = corners_[0].position.y, y1 = y0;
  for (size_t i = 1; i < size_; ++i) {
    x0 = std::min(x0, corners_[i].position.x);
    x1 = std::max(x1, corners_[i].position.x);
    y0 = std::min(y0, corners_[i].position.y);
    y1 = std::max(y1, corners_[i].position.y);
  }
  return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
          static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

ScreenPolygon ScreenPolygon::rounded() const {
  ScreenPolygon out;
  for (size_t i = 0; i < size_; ++i) {
    ScreenVertex v = corners_[i];
    v.position = {std::round(v.position.x), std::round(v.position.y)};
    out.push(v);
  }
  if (out.size_ > 1 && out.corners_[0].position == out.corners_[out.size_ - 1].position)
    --out.size_;
  return out;
}

}  // namespace tv
