// Queries against the colliders of a world.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/colliders.h"

namespace tv {

class World;
struct Ray;

inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Default for 3D ray casts: every layer but 2.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  explicit operator bool() const { return collider != nullptr; }
};

struct RaycastHit {
  Collider3D* collider = nullptr;
  Vec3 point;
  Vec2 textureCoord;  // interpolated at the hit (mesh colliders)
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

namespace physics2d {
// Every enabled collider on an active object whose shape contains the point, on a layer in
// mask; the nearest to the camera (smallest z) first, at equal z the one drawn on top first.
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point,
                                         uint32_t mask = kAllLayers);
// The first of overlapPointAll at origin. direction is ignored for the zero vector that an
// orthographic camera gives; otherwise the first collider met along it.
RaycastHit2D raycast(const World& world, Vec2 origin, Vec2 direction, uint32_t mask = kAllLayers);
}  // namespace physics2d

namespace physics3d {
// Nearest hit of the ray against mesh and box colliders on layers in mask.
std::optional<RaycastHit> raycast(const World& world, const Ray& ray,
                                  uint32_t mask = kDefaultRaycastLayers);
}  // namespace physics3d

}  // namespace tv
