// The services a host shares with everything it runs, one of each type: the host provides
// them, users look them up by the type they need. Entries are kept by the type itself, so
// a look-up can only ever hand back what was provided under that type.
#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>

namespace tv {

class ServiceRegistry {
 public:
  // Replaces any earlier service of the type; nullptr withdraws it.
  template <class T>
  void provide(T* service) {
    if (service)
      entries_[std::type_index(typeid(T))] = service;
    else
      entries_.erase(std::type_index(typeid(T)));
  }
  // The service of this type, or nullptr when none was provided.
  template <class T>
  T* get() const {
    const auto it = entries_.find(std::type_index(typeid(T)));
    return it == entries_.end() ? nullptr : std::any_cast<T*>(it->second);
  }

 private:
  std::unordered_map<std::type_index, std::any> entries_;
};

}  // namespace tv
