/*
 * Answers point, ray and outline queries for an upright rectangle in local space. Without an
 * explicit size, awake takes the sprite's bounds if there is one. The rectangle comes from
 * computeLocalBounds, so a change of size_ or offset_ must be followed by shapeChanged.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tv {

void BoxCollider2D::awake() {
  if (!sizeSet_) {
    if (const auto* r = getComponent<SpriteRenderer>(); r && r->sprite()) {
      const Bounds b = r->sprite()->bounds();
      size_ = b.size().xy();
      offset_ = b.center.xy();
      shapeChanged();
    }
  }
  Collider2D::awake();
}

Rect BoxCollider2D::computeLocalBounds() const {
  // A negative size covers the same box as a positive one: size -2 at offset 1 spans 0 to 2.
  const float w = std::fabs(size_.x), h = std::fabs(size_.y);
  return {offset_.x - w * 0.5f, offset_.y - h * 0.5f, w, h};
}

bool BoxCollider2D::containsLocalPoint(Vec2 local) const {
  const Rect b = localBounds();
  return local.x >= b.x && local.y >= b.y && local.x <= b.xMax() && local.y <= b.yMax();
}

// Gives -1 for a miss and 0 from inside. For a box from x 2 to 4, a ray from x 0 with direction
// (2, 0) at a height within the box has t0 = 1 and t1 = 2, and returns 1.
float BoxCollider2D::localRayEntry(Vec2 origin, Vec2 direction) const {
  // Slab test; t runs along the unnormalised direction.
  const Rect b = localBounds();
  float tMin = 0, tMax = std::numeric_limits<float>::infinity();
  const float lo[2] = {b.x, b.y}, hi[2] = {b.xMax(), b.yMax()};
  const float o[2] = {origin.x, origin.y}, d[2] = {direction.x, direction.y};
  for (int i = 0; i < 2; ++i) {
    // A parallel ray on an edge would divide zero by zero, so this axis is tested by position
    // alone.
    if (d[i] == 0.0f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return -1;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return -1;
  }
  return tMin;
}

std::vector<Vec2> BoxCollider2D::localOutlinePoints() const {
  const Rect b = localBounds();
  return {{b.x, b.y}, {b.x, b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.y}};
}

}  // namespace tv
