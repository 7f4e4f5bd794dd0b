/*
 * Answers 2D point and ray queries by scanning the world's flat collider registry. Each collider
 * is filtered by state, layer and active placement; the query is then moved into its local space,
 * where the shape itself does the test. Both kinds of query pass their hits through the same sort,
 * so ties break alike. A world without a registry yields no hits.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/affine2d.h"
#include "platform/physics/collider_registry.h"
#include "platform/physics/hierarchy_order.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace tv::physics2d {

namespace {

struct Candidate {
  Collider2D* collider;
  float z;
  float distance;         // along a ray; 0 for points
  std::vector<int> path;  // filled only when needed to break a tie
  int componentIndex = 0;
};

bool eligible(const Collider2D& c, uint32_t mask) {
  if (!c.enabled() || c.destroyed()) return false;
  const GameObject& go = c.gameObject();
  // The layer is taken modulo 32 to keep the shift within the mask's width: layer 33 tests bit 1.
  return !go.destroyed() && ((mask >> (go.layer() & 31)) & 1u);
}

// Applies the inverse of the 2x2 part only; the translation is left out because v is a direction.
// The determinant must not be zero, and raycast gets here only after worldToLocal has succeeded
// for the same matrix.
Vec2 vectorToLocal(const Affine2D& m, Vec2 v) {
  const float det = m.determinant();
  return {(m.d * v.x - m.b * v.y) / det, (-m.c * v.x + m.a * v.y) / det};
}

bool insideRect(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.xMax() && p.y <= r.yMax();
}

int componentIndexOf(const Collider2D& c) {
  const auto& list = c.gameObject().components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return static_cast<int>(i);
  return 0;
}

// Nearest first (distance, then z); at a tie the one drawn on top (later in hierarchy
// order) first; on one object, in component order.
void sortCandidates(const World& world, std::vector<Candidate>& hits) {
  // A lone hit has no tie to break, so the walk up the hierarchy is saved.
  if (hits.size() < 2) return;
  for (Candidate& h : hits) {
    h.path = hierarchyPath(world, h.collider->gameObject());
    h.componentIndex = componentIndexOf(*h.collider);
  }
  std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.z != b.z) return a.z < b.z;
    // The swapped arguments put the later path first: {0, 2} sorts ahead of {0, 1}, and a child
    // ahead of its parent.
    if (a.path != b.path) return hierarchyBefore(b.path, a.path);
    return a.componentIndex < b.componentIndex;
  });
}

std::vector<Candidate> pointCandidates(const World& world, Vec2 point, uint32_t mask) {
  std::vector<Candidate> hits;
  const ColliderRegistry2D* registry = world.service<ColliderRegistry2D>();
  if (!registry) return hits;
  PlacementCache placements;
  for (Collider2D* c : registry->colliders()) {
    if (!eligible(*c, mask)) continue;
    const Placement place = placements.of(c->transform());
    if (!place.active) continue;
    Vec2 local;
    if (!worldToLocal(place.toWorld, point, local)) continue;
    // Bounds come first, so the exact shape test runs only for points inside them.
    if (!insideRect(c->localBounds(), local) || !c->containsLocalPoint(local)) continue;
    hits.push_back({c, place.toWorld.z, 0});
  }
  sortCandidates(world, hits);
  return hits;
}

}  // namespace

std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point, uint32_t mask) {
  std::vector<Collider2D*> out;
  for (const Candidate& h : pointCandidates(world, point, mask)) out.push_back(h.collider);
  return out;
}

RaycastHit2D raycast(const World& world, Vec2 origin, Vec2 direction, uint32_t mask) {
  const float len = direction.magnitude();
  // No usable direction to follow: the query becomes a point test at origin.
  if (len == 0.0f || !std::isfinite(len)) {
    const auto hits = pointCandidates(world, origin, mask);
    if (hits.empty()) return {};
    return {hits.front().collider, origin};
  }
  const Vec2 dir = direction / len;
  std::vector<Candidate> hits;
  if (const ColliderRegistry2D* registry = world.service<ColliderRegistry2D>()) {
    PlacementCache placements;
    for (Collider2D* c : registry->colliders()) {
      if (!eligible(*c, mask)) continue;
      const Placement place = placements.of(c->transform());
      Vec2 localOrigin;
      if (!place.active || !worldToLocal(place.toWorld, origin, localOrigin)) continue;
      // Affine maps keep the ray parameter: t along the local image of dir is world distance.
      const float t = c->localRayEntry(localOrigin, vectorToLocal(place.toWorld, dir));
      // A negative t is a miss. Shapes that already contain the origin give 0, so they sort ahead
      // of those farther along, and z decides among them.
      if (t >= 0) hits.push_back({c, place.toWorld.z, t});
    }
  }
  sortCandidates(world, hits);
  if (hits.empty()) return {};
  return {hits.front().collider, origin + dir * hits.front().distance};
}

}  // namespace tv::physics2d
