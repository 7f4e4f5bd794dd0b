// 2D colliders (box and polygon) on game objects, and 3D colliders for ray casts.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace tv {

class Collider2D : public Component {
 public:
  // Axis-aligned world bounds (z: the object's world z, extent 0).
  virtual Bounds bounds() const = 0;
  // Whether the world point (x, y) lies inside the shape.
  virtual bool overlapPoint(Vec2 worldPoint) const = 0;
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) { offset_ = o; }

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  Vec2 offset_;
};

// A rectangle of size x size, centred on the object at offset, in the object's local space.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  // Without a size set, the box takes the sprite's size on the same object at awake.
  void awake() override;
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) {
    size_ = s;
    sizeSet_ = true;
  }
  Bounds bounds() const override;
  bool overlapPoint(Vec2 worldPoint) const override;

 private:
  Vec2 size_{1, 1};
  bool sizeSet_ = false;
};

// One or more closed paths in the object's local space. Made from the sprite on the same
// object at awake: each opaque island of the sprite's alpha becomes a simplified path;
// holes are left out of the shape.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  void awake() override;
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  void setPaths(std::vector<std::vector<Vec2>> p) { paths_ = std::move(p); }
  // Rebuilds the paths from a sprite.
  void traceSprite(const Sprite& sprite);
  Bounds bounds() const override;
  bool overlapPoint(Vec2 worldPoint) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
};

// Outline of a sprite's opaque islands (alpha above threshold), in the sprite's local units.
std::vector<std::vector<Vec2>> traceSpriteOutline(const Sprite& sprite, float alphaThreshold = 0.25f);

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
class MeshCollider : public Collider3D {
 public:
  void setMesh(Mesh m) { mesh_ = std::move(m); }
  const Mesh& mesh() const { return mesh_; }

 private:
  Mesh mesh_;
};

class BoxCollider : public Collider3D {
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
