// The 2D colliders of one world, kept as a flat list so that point queries need not walk
// the hierarchy. The colliders that joined own it together; it offers itself to the world
// as a service while any exists.
#pragma once

#include <memory>
#include <vector>

namespace tv {

class Collider2D;
class World;

class ColliderRegistry2D : public std::enable_shared_from_this<ColliderRegistry2D> {
 public:
  explicit ColliderRegistry2D(World& world);
  ~ColliderRegistry2D();
  ColliderRegistry2D(const ColliderRegistry2D&) = delete;
  ColliderRegistry2D& operator=(const ColliderRegistry2D&) = delete;

  // The world's registry, made and offered on first use.
  static std::shared_ptr<ColliderRegistry2D> of(World& world);

  void add(Collider2D& c);
  void remove(Collider2D& c);
  // In no particular order; queries filter and sort.
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

 private:
  World& world_;
  std::vector<Collider2D*> colliders_;
};

}  // namespace tv
