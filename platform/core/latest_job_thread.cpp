/*
 * Passes jobs to the thread through one slot, waiting_, which mutex_ guards together with busy_;
 * wake_ announces a job and idle_ the end of one.
 */
#include "platform/core/latest_job_thread.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace tv {

LatestJobThread::LatestJobThread() : thread_([this](const std::stop_token& s) { run(s); }) {}

LatestJobThread::~LatestJobThread() {
  flush();
  thread_.request_stop();
  wake_.notify_all();
}

void LatestJobThread::submit(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  wake_.notify_all();
}

void LatestJobThread::flush() {
  std::unique_lock lock(mutex_);
  // Must not be reached from within a job: busy_ stays set until the job returns, so the wait
  // would never end.
  idle_.wait(lock, [this] { return !busy_ && !waiting_; });
}

void LatestJobThread::cancel() {
  std::unique_lock lock(mutex_);
  waiting_ = nullptr;
  idle_.wait(lock, [this] { return !busy_; });
}

void LatestJobThread::run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!wake_.wait(lock, stop, [this] { return static_cast<bool>(waiting_); })) return;
    std::function<void()> job = std::move(waiting_);
    // A moved-from function may still test as set, so it is emptied explicitly.
    waiting_ = nullptr;
    busy_ = true;
    // Unlocked while the job runs, so that submit can fill or replace the slot meanwhile.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      // Jobs report their own failures; one that escapes must not end the thread.
      logError(std::string("a background job failed: ") + e.what());
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace tv
