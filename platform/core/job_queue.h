// Where work that would hold up a frame is posted: done away from the main thread, with what
// follows it run on the main thread afterwards. Jobs (platform/scene) is the app's; code
// below the scene is handed one instead of reaching for it.
#pragma once

#include <functional>

namespace tv {

class JobQueue {
 public:
  virtual ~JobQueue() = default;
  // Queues work; then (may be empty) runs on the main thread after it.
  virtual void post(std::function<void()> work, std::function<void()> then = {}) = 0;
};

}  // namespace tv
