// The world placement of a game object in the plane, computed without 4x4 matrices: the
// point queries run over many colliders every frame.
#pragma once

#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace tv {

// x' = a x + b y + tx, y' = c x + d y + ty; z is the object's world z.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  float determinant() const { return a * d - b * c; }
  // this after inner (this x inner).
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + b * inner.c,
            a * inner.b + b * inner.d,
            c * inner.a + d * inner.c,
            c * inner.b + d * inner.d,
            a * inner.tx + b * inner.ty + tx,
            c * inner.tx + d * inner.ty + ty,
            z};
  }
};

// The same local matrix as Mat4::trs, restricted to the plane (z left at 0).
inline Affine2D localAffine(const Transform& t) {
  const Vec3 p = t.localPosition(), s = t.localScale();
  const float deg = t.localRotationZ();
  float cs = 1, sn = 0;
  if (deg != 0.0f) {
    const float rad = deg * kDeg2Rad;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y, 0};
}

struct Placement {
  bool active = false;  // the object and every parent are active
  Affine2D toWorld;
  float zScale = 1;  // product of the z scales down to the object
};

// The world placement of a transform under a parent's placement.
inline Placement placeUnder(const Placement& parent, const Transform& t) {
  Placement out;
  out.active = parent.active && t.gameObject().activeSelf();
  out.toWorld = parent.toWorld * localAffine(t);
  out.toWorld.z = parent.toWorld.z + t.localPosition().z * parent.zScale;
  out.zScale = parent.zScale * t.localScale().z;
  return out;
}

// Walks up once: the active flags and the world matrix (computed for inactive objects
// too). World z follows the z scale and translation of the parents (rotation about z
// leaves z alone).
inline Placement placementOf(const Transform& t) {
  const Transform* chain[64];
  int n = 0;
  for (const Transform* p = &t; p; p = p->parent()) {
    if (n == 64) {  // deeper than any real scene: take the engine's matrix
      const Mat4 m = t.localToWorldMatrix();
      float zScale = 1;
      for (const Transform* q = &t; q; q = q->parent()) zScale *= q->localScale().z;
      return {t.gameObject().activeInHierarchy(),
              {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1), m.at(0, 3), m.at(1, 3), m.at(2, 3)},
              zScale};
    }
    chain[n++] = p;
  }
  Placement out{true, {}, 1};
  for (int i = n - 1; i >= 0; --i) out = placeUnder(out, *chain[i]);
  return out;
}

inline Placement placementOf(const GameObject& go) {
  return placementOf(go.transform());
}

// Placements of objects whose parent was placed just before: siblings, which sit next to
// each other in the collider list, share the walk up their parents.
class PlacementCache {
 public:
  Placement of(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return placeUnder(Placement{true, {}, 1}, t);
    if (parent != parent_) {
      parent_ = parent;
      parentPlacement_ = placementOf(*parent);
    }
    if (!parentPlacement_.active) return {};
    return placeUnder(parentPlacement_, t);
  }

 private:
  const Transform* parent_ = nullptr;
  Placement parentPlacement_;
};

// World point into local space; false for a flattened (non-invertible) placement.
inline bool worldToLocal(const Affine2D& m, Vec2 p, Vec2& local) {
  const float det = m.determinant();
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float inv = 1.0f / det;
  const float px = p.x - m.tx, py = p.y - m.ty;
  local = {(m.d * px - m.b * py) * inv, (-m.c * px + m.a * py) * inv};
  return true;
}

}  // namespace tv
