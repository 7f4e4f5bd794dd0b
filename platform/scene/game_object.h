// A named object in the world: one transform and components in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace tv {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Collision layer number 0 to 31.
  int layer() const { return layer_; }
  void setLayer(int l);

  // The object's own flag alone; it can be true while an inactive ancestor keeps
  // activeInHierarchy() false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Survives loading another scene (only for objects at the root).
  void dontDestroyOnLoad() { survivesLoad_ = true; }
  bool survivesLoad() const { return survivesLoad_; }

  // The object keeps ownership and the caller gets a plain pointer. attach() tells the world
  // before this returns, so whatever the component needs by then must come through the constructor
  // arguments.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // Returns the first match in the order of attachment, or nullptr. T may be a base class, since
  // the match is by dynamic_cast; components marked destroyed are skipped though still in the
  // list.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // This object's and its descendants' components of the type, in hierarchy order.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = true);
  // The live list, including components marked destroyed. Attaching one while looping over it can
  // invalidate the iterators; getComponents() returns a separate vector.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Removes a component at the end of the frame.
  void destroyComponent(Component* c);

 private:
  friend class World;
  friend class Transform;
  void attach(std::shared_ptr<Component> c);

  // A reference cannot be reseated, so an object stays in one world for life, and that world must
  // still exist whenever the object calls it.
  World& world_;
  std::string name_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survivesLoad_ = false;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  // Needs an owner, so it cannot be called from a component's constructor.
  return owner_->getComponent<T>();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) {
  std::vector<T*> out;
  // A stack instead of recursion, visiting parents before children.
  std::vector<Transform*> stack{&transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->gameObject();
    // Skipping here also leaves out the whole subtree, as its children are not pushed; they are
    // inactive in the hierarchy too.
    if (!includeInactive && !go.activeInHierarchy()) continue;
    for (T* c : go.getComponents<T>()) out.push_back(c);
    const auto& ch = t->children();
    // Pushed in reverse so that the first child is popped first: with children A and B, all of A's
    // subtree comes before B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace tv
