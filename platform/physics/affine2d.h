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
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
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
};

// Walks up once: the active flags and the world matrix. World z follows the z scale and
// translation of the parents (rotation about z leaves z alone).
inline Placement placementOf(const GameObject& go) {
  Placement out;
  const Transform* t = &go.transform();
  if (!go.activeSelf()) return out;
  // Collect the chain bottom-up, then compose top-down for the z values.
  const Transform* chain[64];
  int n = 0;
  for (; t && n < 64; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return out;
    chain[n++] = t;
  }
  if (t) {  // deeper than the chain buffer: fall back to the engine's matrix
    if (!go.activeInHierarchy()) return out;
    const Mat4 m = go.transform().localToWorldMatrix();
    out.active = true;
    out.toWorld = {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1),
                   m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    return out;
  }
  Affine2D world;
  float zScale = 1, z = 0;
  for (int i = n - 1; i >= 0; --i) {
    world = world * localAffine(*chain[i]);
    z += chain[i]->localPosition().z * zScale;
    zScale *= chain[i]->localScale().z;
  }
  world.z = z;
  out.active = true;
  out.toWorld = world;
  return out;
}

}  // namespace tv
