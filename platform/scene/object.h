// Base of everything that lives in a world: game objects and their components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/handle.h"

namespace tv {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object() = default;
  Object& operator=(const Object&) = delete;

  // Unique, increasing id for the life of the process; the state dump uses it.
  int64_t id() const { return id_; }
  // True from the end of the frame in which it was destroyed.
  bool destroyed() const { return destroyed_; }

 protected:
  // Copies get an id of their own (used when cloning components).
  Object(const Object&);
  friend class World;
  friend class GameObject;
  bool destroyed_ = false;

 private:
  int64_t id_;
};

// A handle to an object of a concrete type.
template <class T>
Handle<T> handleOf(T* obj) {
  if (!obj) return {};
  return Handle<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(obj->shared_from_this())));
}

}  // namespace tv
