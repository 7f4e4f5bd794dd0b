// A reference that reads as none once its target has been destroyed.
#pragma once

#include <memory>

namespace tv {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::weak_ptr<T> p) : ptr_(std::move(p)) {}
  template <class U>
  Handle(const Handle<U>& o) : ptr_(o.weak()) {}

  // The target, or nullptr when none was set or it has been destroyed.
  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace tv
