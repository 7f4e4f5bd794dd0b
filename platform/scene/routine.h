// Frame-spanning routines as C++20 coroutines.
//
//   Routine blink() { while (true) { co_await waitSeconds(0.5f); toggle(); } }
//   RoutineHandle h = startRoutine(blink());   // runs up to the first wait at once
//
// A routine belongs to the component that started it and is stopped when that component's
// object is deactivated or destroyed. A stopped or finished routine never runs again.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tv {

enum class WaitKind { none, nextFrame, seconds, endOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::none;
    double seconds = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

struct RoutineAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resumes after the updates of a later frame, once this many seconds of game time passed.
inline RoutineAwaiter waitSeconds(float s) {
  return {WaitKind::seconds, static_cast<double>(s)};
}
// Resumes after the updates of the next frame.
inline RoutineAwaiter nextFrame() {
  return {WaitKind::nextFrame, 0};
}
// Resumes at the end of the current frame, after every camera has drawn.
inline RoutineAwaiter endOfFrame() {
  return {WaitKind::endOfFrame, 0};
}

// Identifies a started routine; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace tv
