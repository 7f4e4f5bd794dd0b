/*
 * Lists a world's colliders for as long as something holds the registry. The world is given a
 * plain pointer, which the destructor withdraws, while colliders share ownership through what of
 * returns. Each collider stores its list index, so removal needs no search.
 */
#include "platform/physics/collider_registry.h"

#include "platform/physics/colliders.h"
#include "platform/scene/world.h"

namespace tv {

ColliderRegistry2D::ColliderRegistry2D(World& world) : world_(world) {}

ColliderRegistry2D::~ColliderRegistry2D() {
  if (world_.service<ColliderRegistry2D>() == this) world_.provide<ColliderRegistry2D>(nullptr);
}

std::shared_ptr<ColliderRegistry2D> ColliderRegistry2D::of(World& world) {
  if (ColliderRegistry2D* r = world.service<ColliderRegistry2D>()) return r->shared_from_this();
  auto r = std::make_shared<ColliderRegistry2D>(world);
  world.provide<ColliderRegistry2D>(r.get());
  return r;
}

void ColliderRegistry2D::add(Collider2D& c) {
  c.registryIndex_ = colliders_.size();
  colliders_.push_back(&c);
}

void ColliderRegistry2D::remove(Collider2D& c) {
  const size_t i = c.registryIndex_;
  if (i >= colliders_.size() || colliders_[i] != &c) return;
  // Swap with the last: order does not matter here.
  colliders_[i] = colliders_.back();
  // Removing A from A, B, C leaves C, B with C's index now 0; removing the last one just
  // overwrites it with itself.
  colliders_[i]->registryIndex_ = i;
  colliders_.pop_back();
}

}  // namespace tv
