// Behaviour attached to a game object. Override the steps you need.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace tv {

class GameObject;
class Component;
class Transform;
class World;

// Maps originals to their copies while an object tree is cloned.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  template <class T>
  T* map(T* original) const;
};

class Camera;
class Renderer;

class Component : public Object {
 public:
  Component() = default;
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // Creation step: when added to an active object, else when the object first becomes active.
  virtual void awake() {}
  // Once, before the first update, after every creation step of the same load.
  virtual void start() {}
  // Every frame while the object is active and the component enabled.
  virtual void update() {}
  // The immediate-mode controls pass, after the cameras have drawn.
  virtual void onGUI() {}
  virtual void onDestroy() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    noteDrawnChanged();
  }
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; its first step runs inside this call.
  RoutineHandle startRoutine(Routine r);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  // This component as one that draws, or nullptr: drawing asks it of every component of every
  // shown object each frame, where a type search would cost more than the rest.
  virtual Renderer* asRenderer() { return nullptr; }
  // Likewise for a camera: drawing and every tap ask for the cameras each frame.
  virtual Camera* asCamera() { return nullptr; }

  // A copy for World::instantiate; components that cannot be copied return nullptr.
  virtual std::shared_ptr<Component> clone() const { return nullptr; }
  // After a tree was cloned: point references into the original tree at the copies.
  virtual void remapReferences(const CloneMap&) {}

 protected:
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  // Tells the world that what this component's object draws may have changed (nothing before
  // the component is on an object).
  void noteDrawnChanged() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace tv

namespace tv {

// Gives a component type a clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

template <class T>
T* CloneMap::map(T* original) const {
  if (!original) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    auto it = objects.find(original);
    return it == objects.end() ? original : static_cast<T*>(it->second);
  } else {
    auto it = components.find(original);
    return it == components.end() ? original : static_cast<T*>(it->second);
  }
}

}  // namespace tv
