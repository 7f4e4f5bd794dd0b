/*
 * Casts a ray against the mesh and box colliders of a world and keeps the nearest hit. The
 * direction is normalised once, so meshes, tested in world space, and boxes, tested in their local
 * space, both report a world distance that can be compared directly. The helpers signal a miss
 * with an infinite distance, which the walk over the hierarchy discards.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tv::physics3d {

namespace {

// Slack for hits on a triangle's edges, so that a ray along the shared diagonal of a quad
// does not slip between its two triangles.
constexpr float kEdgeSlack = 1e-6f;

// A default Hit is a miss: its infinite t loses to any finite one.
struct Hit {
  float t = std::numeric_limits<float>::infinity();  // along the normalised direction
  Vec2 uv;
};

// Möller-Trumbore, both faces; t along dir (unit length).
bool rayTriangle(Vec3 o, Vec3 dir, Vec3 a, Vec3 b, Vec3 c, float& t, float& u, float& v) {
  // On success u and v are the weights of b and c at the hit, and a has 1 - u - v. A false return
  // may leave some outputs unwritten, so callers may read them only after true.
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = cross(dir, e2);
  const float det = dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;  // parallel to the triangle
  const float inv = 1.0f / det;
  const Vec3 s = o - a;
  u = dot(s, p) * inv;
  if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return false;
  const Vec3 q = cross(s, e1);
  v = dot(dir, q) * inv;
  if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) return false;
  t = dot(e2, q) * inv;
  return t >= 0;
}

Hit castMesh(const MeshCollider& mc, const Ray& ray, Vec3 dir) {
  Hit best;
  const Mesh& mesh = mc.mesh();
  const Mat4 m = mc.transform().localToWorldMatrix();
  // Each vertex is transformed once, however many triangles share it, and t then needs no
  // conversion from local space.
  std::vector<Vec3> world(mesh.vertices.size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = m.transformPoint(mesh.vertices[i]);
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  const int count = static_cast<int>(world.size());
  // One or two indices left over at the end form no triangle and are ignored.
  for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
    const int i0 = mesh.triangles[k], i1 = mesh.triangles[k + 1], i2 = mesh.triangles[k + 2];
    // A triangle that names a vertex outside the list is skipped whole, before its indices are
    // used.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
    float t, u, v;
    // The order matters: t is set only when rayTriangle succeeds. At equal t the earlier triangle
    // stays.
    if (!rayTriangle(ray.origin, dir, world[static_cast<size_t>(i0)],
                     world[static_cast<size_t>(i1)], world[static_cast<size_t>(i2)], t, u, v) ||
        t >= best.t)
      continue;
    best.t = t;
    if (hasUv) {
      const Vec2 a = mesh.uv[static_cast<size_t>(i0)], b = mesh.uv[static_cast<size_t>(i1)],
                 c = mesh.uv[static_cast<size_t>(i2)];
      // With u = v = 0.25, w is 0.5: half of a's coordinate plus a quarter each of b's and c's.
      const float w = 1 - u - v;
      best.uv = {a.x * w + b.x * u + c.x * v, a.y * w + b.y * u + c.y * v};
    }
  }
  return best;
}

// Slab test in the box's local space; the local ray keeps the world parameter.
Hit castBox(const BoxCollider& box, const Ray& ray, Vec3 dir) {
  Hit none;
  const Mat4 m = box.transform().localToWorldMatrix();
  // A flattened object (a zero scale) has no inverse and no volume to hit.
  const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                    m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                    m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  if (det == 0.0f || !std::isfinite(det)) return none;
  const Mat4 inv = m.inverseAffine();
  const Vec3 o = inv.transformPoint(ray.origin), d = inv.transformVector(dir);
  const Vec3 half = scale(box.size(), {0.5f, 0.5f, 0.5f});
  // The absolute values keep lo from exceeding hi when a size is negative: size -2 gives half -1
  // and the same box as size 2.
  const Vec3 lo = box.center() - Vec3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  const Vec3 hi = box.center() + Vec3{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  // Starting tMin at 0 makes an origin inside the box hit at distance 0, and a box wholly behind
  // the ray end with tMax below tMin.
  float tMin = 0, tMax = std::numeric_limits<float>::infinity();
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // The ray is parallel to these two faces, so it can hit only if its origin already lies
    // between them; dividing would be by zero.
    if (ds[i] == 0.0f) {
      if (os[i] < los[i] || os[i] > his[i]) return none;
      continue;
    }
    float t0 = (los[i] - os[i]) / ds[i], t1 = (his[i] - os[i]) / ds[i];
    // A ray heading the negative way meets the upper face first. From 5 with direction -1 and
    // faces at -1 and 1, t0 = 6 and t1 = 4 swap: it enters at 4 and leaves at 6.
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return none;
  }
  Hit h;
  h.t = tMin;
  return h;
}

}  // namespace

std::optional<RaycastHit> raycast(const World& world, const Ray& ray, uint32_t mask) {
  const float len = ray.direction.magnitude();
  if (len == 0.0f || !std::isfinite(len)) return std::nullopt;
  const Vec3 dir = ray.direction / len;
  std::optional<RaycastHit> best;
  // Hierarchy order with "<=": at equal distance the later (drawn on top) wins.
  world.forEachInHierarchy([&](GameObject& go) {
    if (!go.activeInHierarchy() || !((mask >> (go.layer() & 31)) & 1u)) return;
    for (const auto& comp : go.components()) {
      auto* c = dynamic_cast<Collider3D*>(comp.get());
      if (!c || !c->enabled() || c->destroyed()) continue;
      Hit h;
      // A collider of neither kind leaves h infinite and is dropped below.
      if (const auto* mc = dynamic_cast<const MeshCollider*>(c))
        h = castMesh(*mc, ray, dir);
      else if (const auto* bc = dynamic_cast<const BoxCollider*>(c))
        h = castBox(*bc, ray, dir);
      if (std::isinf(h.t) || (best && h.t > best->distance)) continue;
      best = RaycastHit{c, ray.origin + dir * h.t, h.uv, h.t};
    }
  });
  return best;
}

}  // namespace tv::physics3d
