/*
 * Holds an object's own state and tells the world when a change affects what is shown or active.
 * The state is changed first and the world told afterwards, so the world sees the new values.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace tv {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int l) {
  // Only the low five bits count, so 33 means layer 1.
  if (layer_ == (l & 31)) return;
  layer_ = l & 31;
  // Which cameras show it is kept with what is shown.
  world_.noteShownChanged();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after because under an inactive parent the flag can change without the
  // object's real state changing; onActiveChanged is then not called.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  world_.noteShownChanged();
  const bool now = activeInHierarchy();
  if (was != now) world_.onActiveChanged(*this, now);
}

void GameObject::attach(std::shared_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.noteShownChanged();
  world_.componentAttached(*this, ref);
}

void GameObject::destroyComponent(Component* c) {
  world_.destroy(c);
}

}  // namespace tv
