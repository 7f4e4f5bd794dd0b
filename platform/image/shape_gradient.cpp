#include "platform/image/shape_gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/image/shape_colour.h"

namespace tv {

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

// A ramp of no length is held at a tiny one, so that it stays finite: a step at from.
LinearRamp::LinearRamp(Vec2 from, Vec2 to)
    : from_(from), along_(to - from), length2_(std::max(along_.sqrMagnitude(), 1e-12f)) {}

RadialRamp::RadialRamp(Vec2 centre, float rx, float ry)
    : centre_(centre), invX_(1.0f / std::max(rx, 1e-6f)), invY_(1.0f / std::max(ry, 1e-6f)) {}

float RadialRamp::at(Vec2 p) const {
  const float dx = (p.x - centre_.x) * invX_, dy = (p.y - centre_.y) * invY_;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace tv
