// Signed distances to the outlines of simple shapes, in pixels, negative inside, and the
// anti-aliasing coverage of a pixel from such a distance. Every shape painter measures its
// edges with these, so that plates, discs and rings are smoothed the same way everywhere.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace tv {

// Coverage in [0, 1] of a pixel whose centre lies d pixels outside an edge (negative: inside):
// a pixel astride a straight edge is covered by the part of it inside.
inline float edgeCoverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Distance from p to a box centred on the origin with half-size half, its corners rounded
// by radius (at most the smaller half-size).
inline float roundedBoxDistance(Vec2 p, Vec2 half, float radius) {
  const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0f;
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
// Distance from p to a circle of radius around centre.
inline float discDistance(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).magnitude() - radius;
}
// Distance from p to a ring: the band of halfWidth either side of the circle of radius
// around centre.
inline float ringDistance(Vec2 p, Vec2 centre, float radius, float halfWidth) {
  return std::fabs((p - centre).magnitude() - radius) - halfWidth;
}
// Distance from p to the segment a-b (never negative; subtract a half-width for a line).
inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float along = dot(ba, ba);
  // A segment of no length is its one point.
  const float h = along > 0 ? std::clamp(dot(pa, ba) / along, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).magnitude();
}

}  // namespace tv
