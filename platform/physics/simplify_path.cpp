#include "platform/physics/simplify_path.h"

#include <utility>

namespace tv {

namespace {

// Squared distance from p to the segment a-b.
float sqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 == 0.0f) return ap.sqrMagnitude();
  float t = dot(ap, ab) / len2;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return (ap - ab * t).sqrMagnitude();
}

// Marks the points to keep between first and last (both kept), without recursion.
void simplifyOpen(const std::vector<Vec2>& pts, size_t first, size_t last, float tol2,
                  std::vector<char>& keep) {
  std::vector<std::pair<size_t, size_t>> stack{{first, last}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    float worst = -1;
    size_t worstAt = a;
    for (size_t i = a + 1; i < b; ++i) {
      const float d = sqrDistanceToSegment(pts[i], pts[a], pts[b]);
      if (d > worst) {
        worst = d;
        worstAt = i;
      }
    }
    if (worst > tol2) {
      keep[worstAt] = 1;
      stack.push_back({a, worstAt});
      stack.push_back({worstAt, b});
    }
  }
}

}  // namespace

std::vector<Vec2> simplifyClosedPath(const std::vector<Vec2>& path, float tolerance) {
  const size_t n = path.size();
  if (n <= 3) return path;
  // Split the ring at point 0 and the point farthest from it; simplify both halves.
  size_t far = 0;
  float farDist = -1;
  for (size_t i = 1; i < n; ++i) {
    const float d = (path[i] - path[0]).sqrMagnitude();
    if (d > farDist) {
      farDist = d;
      far = i;
    }
  }
  std::vector<Vec2> ring(path);
  ring.push_back(path[0]);  // index n closes the ring
  std::vector<char> keep(n + 1, 0);
  keep[0] = keep[far] = keep[n] = 1;
  const float tol2 = tolerance * tolerance;
  simplifyOpen(ring, 0, far, tol2, keep);
  simplifyOpen(ring, far, n, tol2, keep);
  std::vector<Vec2> out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(path[i]);
  return out;
}

}  // namespace tv
