// 2D colliders (box and polygon) on game objects, and 3D colliders for ray casts.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace tv {

class ColliderRegistry2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;
  // Joins the world's list of 2D colliders, which the point queries read.
  void awake() override;

  // Axis-aligned world bounds (z: the object's world z, extent 0).
  Bounds bounds() const;
  // Whether the world point (x, y) lies inside the shape.
  bool overlapPoint(Vec2 worldPoint) const;
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
  }

  // The shape in the object's local space, offset applied.
  // Local axis-aligned bounds (min corner, size); empty when there is no shape.
  Rect localBounds() const { return localBounds_; }
  virtual bool containsLocalPoint(Vec2 local) const = 0;
  // Smallest t >= 0 at which origin + t * direction enters the shape (0 when origin is
  // inside), or a negative value when the ray misses it.
  virtual float localRayEntry(Vec2 origin, Vec2 direction) const = 0;
  // Corners or path points to bound, in local space with offset.
  virtual std::vector<Vec2> localOutlinePoints() const = 0;

 protected:
  Collider2D() = default;
  // A copy joins the list on its own awake.
  Collider2D(const Collider2D& o)
      : Component(o), offset_(o.offset_), localBounds_(o.localBounds_) {}
  // Recomputes localBounds_ from the derived shape.
  void shapeChanged();
  Vec2 offset_;

 private:
  friend class ColliderRegistry2D;
  virtual Rect computeLocalBounds() const = 0;
  Rect localBounds_;
  std::shared_ptr<ColliderRegistry2D> registry_;
  size_t registryIndex_ = 0;
};

// A rectangle of size x size, centred on the object at offset, in the object's local space.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() { shapeChanged(); }
  // Without a size set, the box takes the size and centre of the sprite on the same
  // object at awake.
  void awake() override;
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) {
    size_ = s;
    sizeSet_ = true;
    shapeChanged();
  }
  bool containsLocalPoint(Vec2 local) const override;
  float localRayEntry(Vec2 origin, Vec2 direction) const override;
  std::vector<Vec2> localOutlinePoints() const override;

 private:
  Rect computeLocalBounds() const override;
  Vec2 size_{1, 1};
  bool sizeSet_ = false;
};

// One or more closed paths in the object's local space. Made from the sprite on the same
// object at awake: each opaque island of the sprite's alpha becomes a simplified path;
// holes are left out of the shape. A point is inside when it is inside any path (even-odd
// rule per path).
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  // Traces the sprite unless paths were set (or copied) before.
  void awake() override;
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void setPaths(std::vector<std::vector<Vec2>> p);
  // Rebuilds the paths from a sprite.
  void traceSprite(const Sprite& sprite);
  bool containsLocalPoint(Vec2 local) const override;
  float localRayEntry(Vec2 origin, Vec2 direction) const override;
  std::vector<Vec2> localOutlinePoints() const override;

 private:
  Rect computeLocalBounds() const override;
  std::vector<std::vector<Vec2>> paths_;
  // Per path: its bounds (min corner, size), for a quick rejection.
  std::vector<Rect> pathBounds_;
  bool pathsSet_ = false;
};

// Outline of a sprite's opaque islands (alpha above threshold), in the sprite's local units:
// one closed path per island (its outer boundary, counter-clockwise), simplified to within
// about a pixel and kept inside the sprite's rectangle.
std::vector<std::vector<Vec2>> traceSpriteOutline(const Sprite& sprite,
                                                  float alphaThreshold = 0.25f);

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
};

class Collider3D : public Component {
 protected:
  Collider3D() = default;
};

// Ray-cast target built from a mesh made at run time, in the object's local space.
class MeshCollider : public Cloneable<MeshCollider, Collider3D> {
 public:
  void setMesh(Mesh m) { mesh_ = std::move(m); }
  const Mesh& mesh() const { return mesh_; }

 private:
  Mesh mesh_;
};

class BoxCollider : public Cloneable<BoxCollider, Collider3D> {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }

 private:
  Vec3 size_{1, 1, 1};
  Vec3 center_;
};

}  // namespace tv
