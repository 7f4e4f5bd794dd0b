// Work that would hold up a frame (encoding and writing a picture, drawing a large one) done
// on a worker thread, with what follows it run on the main thread at the end of a frame.
// Work runs one at a time in the order it was posted, so a later job can rely on an earlier
// one's result. Work must not touch the scene: it takes its inputs by value and leaves its
// result where its follow-up reads it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/job_queue.h"

namespace tv {

class Jobs : public JobQueue {
 public:
  enum class Mode {
    // Follow-ups run at the end of the first frame after their work is done: the window.
    background,
    // Every frame ends with all posted work done and followed up, also what follow-ups
    // post: scripted runs come out the same on every machine.
    settledEachFrame,
  };

  explicit Jobs(Mode mode);
  // Finishes the work already posted (a picture being saved is not lost); follow-ups that
  // have not run are dropped.
  ~Jobs();
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;

  Mode mode() const { return mode_; }
  // Queues work for the worker; then (may be empty) runs on the main thread afterwards.
  void post(std::function<void()> work, std::function<void()> then = {}) override;
  // On the main thread at the end of each frame: runs the follow-ups that are due; whether
  // any ran.
  bool endFrame();
  // Nothing posted is waiting for its work or its follow-up.
  bool idle() const;

 private:
  struct Job {
    std::function<void()> work, then;
    bool done = false;
  };
  void runWorker();

  Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> jobs_;  // posting order; the worker takes the first not started
  size_t started_ = 0;                     // jobs_ entries handed to the worker
  bool stopping_ = false;
  std::thread worker_;
};

class World;

// Posts to the world's Jobs, or does both at once where it has none (a test's bare world).
void postJob(World& world, std::function<void()> work, std::function<void()> then = {});

}  // namespace tv
