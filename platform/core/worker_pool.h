// A few threads kept for work that splits into independent pieces (the bands of a drawn
// frame, say). run() hands out task numbers to the workers and the calling thread alike and
// returns when every task is done, so a pool of no workers simply runs them in turn.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tv {

class WorkerPool {
 public:
  // workers threads besides the caller's.
  explicit WorkerPool(unsigned workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads that take part in run(), the caller's included.
  unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }
  // task(i, thread) for every i in [0, count), thread in [0, threads()) naming the thread that
  // runs it (for per-thread scratch). Tasks must not call run() again.
  void run(size_t count, const std::function<void(size_t task, unsigned thread)>& task);

  // The workers worth keeping beside the caller on this machine, at most max.
  static unsigned suggestedWorkers(unsigned max);

 private:
  void work(unsigned thread);
  // Takes and runs tasks of the current batch until none is left.
  void drain(unsigned thread);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t, unsigned)>* task_ = nullptr;
  size_t count_ = 0, next_ = 0, finished_ = 0;
  uint64_t batch_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> workers_;
};

}  // namespace tv
