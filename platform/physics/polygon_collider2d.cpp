/*
 * Keeps a polygon collider's paths without the offset and answers point and ray queries on them.
 * Paths enter through setPaths, whether given directly or traced from a sprite, which keeps the
 * list of path bounds in step with them, index by index. Queries subtract the offset from the
 * incoming point, while bounds and outline points add it, so the stored paths need no change when
 * the offset moves.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tv {

namespace {

Rect boundsOf(const std::vector<Vec2>& path) {
  if (path.empty()) return {};
  Vec2 mn = path[0], mx = path[0];
  for (const Vec2 p : path) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Even-odd rule: a ray to +x crosses the outline an odd number of times.
bool insidePath(const std::vector<Vec2>& path, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    const Vec2 a = path[i], b = path[j];
    // A corner level with p counts as below it, so a ray through a corner shared by two edges is
    // not miscounted. Horizontal edges fail the test, which keeps the divisor below from being
    // zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      // For the edge (0, 0) to (4, 2) and p = (1, 1), x is 2; p lies left of it, so the state
      // flips.
      const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

float cross2(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void PolygonCollider2D::awake() {
  // Tracing precedes the base awake, so the shape is in place when the collider joins the world's
  // list.
  if (!pathsSet_) {
    if (const auto* r = getComponent<SpriteRenderer>(); r && r->sprite()) traceSprite(*r->sprite());
  }
  Collider2D::awake();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> p) {
  paths_ = std::move(p);
  // Fewer than three points enclose nothing.
  paths_.erase(std::remove_if(paths_.begin(), paths_.end(),
                              [](const std::vector<Vec2>& path) { return path.size() < 3; }),
               paths_.end());
  pathBounds_.clear();
  for (const auto& path : paths_) pathBounds_.push_back(boundsOf(path));
  pathsSet_ = true;
  // Must follow the rebuilding of pathBounds_, from which the local bounds are computed.
  shapeChanged();
}

void PolygonCollider2D::traceSprite(const Sprite& sprite) {
  setPaths(traceSpriteOutline(sprite));
}

Rect PolygonCollider2D::computeLocalBounds() const {
  if (pathBounds_.empty()) return {offset_.x, offset_.y, -1, -1};  // contains nothing
  Vec2 mn = {pathBounds_[0].x, pathBounds_[0].y},
       mx = {pathBounds_[0].xMax(), pathBounds_[0].yMax()};
  for (const Rect& r : pathBounds_) {
    mn = {std::min(mn.x, r.x), std::min(mn.y, r.y)};
    mx = {std::max(mx.x, r.xMax()), std::max(mx.y, r.yMax())};
  }
  return {mn.x + offset_.x, mn.y + offset_.y, mx.x - mn.x, mx.y - mn.y};
}

bool PolygonCollider2D::containsLocalPoint(Vec2 local) const {
  const Vec2 p = local - offset_;
  for (size_t i = 0; i < paths_.size(); ++i) {
    const Rect& r = pathBounds_[i];
    if (p.x < r.x || p.y < r.y || p.x > r.xMax() || p.y > r.yMax()) continue;
    if (insidePath(paths_[i], p)) return true;
  }
  return false;
}

float PolygonCollider2D::localRayEntry(Vec2 origin, Vec2 direction) const {
  if (containsLocalPoint(origin)) return 0;
  const Vec2 o = origin - offset_;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& path : paths_) {
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
      // o + t d = a + s (b - a), 0 <= s <= 1, t >= 0.
      const Vec2 a = path[j], e = path[i] - path[j];
      const float denom = cross2(direction, e);
      // A parallel edge has no single crossing, and its zero denominator cannot be divided by.
      if (denom == 0.0f) continue;
      const Vec2 ao = a - o;
      // For o = (0, 0), direction (1, 0), a = (2, -1) and e = (0, 2), denom is 2, t is 2 and s is
      // 0.5. direction is not normalised here: t counts multiples of it, as the caller's world
      // distance requires.
      const float t = cross2(ao, e) / denom, s = cross2(ao, direction) / denom;
      if (t >= 0 && s >= 0 && s <= 1) best = std::min(best, t);
    }
  }
  return std::isinf(best) ? -1.0f : best;
}

std::vector<Vec2> PolygonCollider2D::localOutlinePoints() const {
  std::vector<Vec2> out;
  for (const auto& path : paths_)
    for (const Vec2 p : path) out.push_back(p + offset_);
  return out;
}

}  // namespace tv
