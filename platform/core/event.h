// Multicast event: handlers are called in the order they were added.
#pragma once

#include <functional>
#include <vector>

namespace tv {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  void add(Handler h) { handlers_.push_back(std::move(h)); }
  Event& operator+=(Handler h) {
    add(std::move(h));
    return *this;
  }
  void operator()(Args... args) const {
    // A handler may add handlers while the event fires; those join the next firing.
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) handlers_[i](args...);
  }
  size_t handlerCount() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  void clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace tv
