/*
 * Publishes each batch under the mutex, then has the workers and the caller drain it together. A
 * worker compares batch_ with the number it last saw, which tells a new batch from a spurious
 * wake-up. The task pointer and counters are touched only under the mutex, while tasks run outside
 * it.
 */
#include "platform/core/worker_pool.h"

#include <algorithm>

#include "platform/core/usable_cores.h"

namespace tv {

WorkerPool::WorkerPool(unsigned workers) {
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this, i] { work(i + 1); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joins the threads, so stopping_ has to be set first or this would wait forever.
  workers_.clear();
}

unsigned WorkerPool::suggestedWorkers(unsigned max) {
  const unsigned cores = usableCores();
  // usableCores() is at least 1, so the subtraction cannot wrap; one core gives no workers.
  return std::min(max, cores - 1);
}

void WorkerPool::drain(unsigned thread) {
  std::unique_lock lock(mutex_);
  while (task_ && next_ < count_) {
    const size_t i = next_++;
    const auto* task = task_;
    lock.unlock();
    (*task)(i, thread);
    lock.lock();
    if (++finished_ == count_) done_.notify_all();
  }
}

void WorkerPool::work(unsigned thread) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
      if (stopping_) return;
      seen = batch_;
    }
    drain(thread);
  }
}

void WorkerPool::run(size_t count, const std::function<void(size_t, unsigned)>& task) {
  if (count == 0) return;
  if (workers_.empty() || count == 1) {
    for (size_t i = 0; i < count; ++i) task(i, 0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = finished_ = 0;
    ++batch_;
  }
  wake_.notify_all();
  drain(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ == count_; });
  task_ = nullptr;
}

}  // namespace tv
