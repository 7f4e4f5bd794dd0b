#include "tools/art/paint/paint.h"

#include <algorithm>
#include <cmath>

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

Color hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

Color Gradient::at(float t) const {
  if (stops.empty()) return Color::clear();
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float span = stops[i].first - stops[i - 1].first;
      const float f = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
      return mix(stops[i - 1].second, stops[i].second, f);
    }
  }
  return stops.back().second;
}

Paint Paint::function(Function fn) {
  Paint p;
  p.fn_ = std::move(fn);
  return p;
}

Paint Paint::linear(Vec2 p0, Vec2 p1, Gradient g) {
  const Vec2 d = p1 - p0;
  const float len2 = std::max(d.sqrMagnitude(), 1e-12f);
  auto shape = std::make_shared<GradientShape>(GradientShape{false, p0, p1, {}, 0, 0, g});
  Paint paint =
      function([p0, d, len2, g = std::move(g)](Vec2 p) { return g.at(tv::dot(p - p0, d) / len2); });
  paint.shape_ = std::move(shape);
  return paint;
}

Paint Paint::radial(Vec2 c, float rx, float ry, Gradient g) {
  const float ix = 1.0f / std::max(rx, 1e-6f), iy = 1.0f / std::max(ry, 1e-6f);
  auto shape = std::make_shared<GradientShape>(GradientShape{true, {}, {}, c, rx, ry, g});
  Paint paint = function([c, ix, iy, g = std::move(g)](Vec2 p) {
    const float dx = (p.x - c.x) * ix, dy = (p.y - c.y) * iy;
    return g.at(std::sqrt(dx * dx + dy * dy));
  });
  paint.shape_ = std::move(shape);
  return paint;
}

}  // namespace tarvik::art
