/*
 * Ties a collider to its world's registry and answers world-space queries from its local shape.
 * awake registers it and the destructor withdraws it. shapeChanged refreshes the stored local
 * rectangle, which overlapPoint uses to turn points away before the exact test.
 */
#include <algorithm>

#include "platform/physics/affine2d.h"
#include "platform/physics/collider_registry.h"
#include "platform/physics/colliders.h"
#include "platform/scene/world.h"

namespace tv {

Collider2D::~Collider2D() {
  if (registry_) registry_->remove(*this);
}

void Collider2D::awake() {
  // A repeated awake must not list the collider twice.
  if (registry_) return;
  registry_ = ColliderRegistry2D::of(world());
  registry_->add(*this);
}

void Collider2D::shapeChanged() {
  localBounds_ = computeLocalBounds();
}

Bounds Collider2D::bounds() const {
  const Placement place = placementOf(gameObject());
  const std::vector<Vec2> points = localOutlinePoints();
  if (points.empty()) {
    const Vec2 o = place.toWorld.apply(offset_);
    return {{o.x, o.y, place.toWorld.z}, {}};
  }
  Vec2 mn = place.toWorld.apply(points[0]), mx = mn;
  // Rotation can make any corner the extreme one, so each is placed: a unit square turned 45
  // degrees is about 1.41 wide.
  for (const Vec2 local : points) {
    const Vec2 p = place.toWorld.apply(local);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Bounds::fromMinMax({mn.x, mn.y, place.toWorld.z}, {mx.x, mx.y, place.toWorld.z});
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  Vec2 local;
  if (!worldToLocal(placementOf(gameObject()).toWorld, worldPoint, local)) return false;
  const Rect& lb = localBounds_;
  if (local.x < lb.x || local.y < lb.y || local.x > lb.xMax() || local.y > lb.yMax()) return false;
  return containsLocalPoint(local);
}

}  // namespace tv
