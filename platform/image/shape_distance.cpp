/*
 * Measures how far a point lies from simple shapes and turns such a distance into pixel coverage.
 */
#include "platform/image/shape_distance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/float_util.h"

namespace tv {

// A centre 0.2 pixels outside the edge gives 0.3; from half a pixel away the result is 0 or 1.
float edgeCoverage(float d) {
  return clamp01(0.5f - d);
}

// With half (10, 5) and radius 2, the point (12, 0) gives qx = 4, qy = -3 and distance 2.
float roundedBoxDistance(Vec2 p, Vec2 half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0f;
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float discDistance(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).magnitude() - radius;
}

float ringDistance(Vec2 p, Vec2 centre, float radius, float halfWidth) {
  return std::fabs((p - centre).magnitude() - radius) - halfWidth;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float along = dot(ba, ba);
  // A segment of no length is its one point.
  const float h = along > 0 ? clamp01(dot(pa, ba) / along) : 0.0f;
  return (pa - ba * h).magnitude();
}

}  // namespace tv
