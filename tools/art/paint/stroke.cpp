/*
 * Builds a thick line from one quad per segment and a disc at its points. The pieces overlap, so
 * they must be filled as a union.
 */
#include "tools/art/paint/stroke.h"

#include <algorithm>
#include <cmath>

namespace tarvik::art {

using tv::Vec2;

Polygon discPolygon(Vec2 c, float r, float pixelScale) {
  const float rp = r * pixelScale;
  // Allows about two pixels of circumference per side: radius 10 gives 31.4, so 32 sides.
  const int n = std::clamp(static_cast<int>(std::ceil(tv::kPi * 2 * rp / 2.0f)), 8, 180);
  Polygon out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 2.0f * tv::kPi / static_cast<float>(n);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

std::vector<Polygon> strokeOutline(const Polygon& line, const std::vector<float>& radii,
                                   bool roundCaps, float pixelScale) {
  std::vector<Polygon> out;
  if (line.empty() || radii.empty()) return out;
  auto radius = [&](size_t i) {
    return radii.size() == 1 ? radii[0] : radii[std::min(i, radii.size() - 1)];
  };
  const size_t n = line.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 a = line[i], b = line[i + 1];
    const Vec2 d = b - a;
    const float len = d.magnitude();
    // A segment this short has no usable direction, and dividing by its length could fail.
    if (len < 1e-6f) continue;
    const Vec2 nrm{-d.y / len, d.x / len};
    const float ra = radius(i), rb = radius(i + 1);
    out.push_back({a + nrm * ra, b + nrm * rb, b - nrm * rb, a - nrm * ra});
  }
  for (size_t i = 0; i < n; ++i) {
    const bool end = i == 0 || i + 1 == n;
    // A lone point keeps its disc even without round caps, since it has no segment to show.
    if (end && !roundCaps && n > 1) continue;
    if (radius(i) > 0) out.push_back(discPolygon(line[i], radius(i), pixelScale));
  }
  return out;
}

}  // namespace tarvik::art
