/*
 * Runs posted work on one worker thread and hands the follow-ups back to the thread that calls
 * endFrame(). Jobs stay in one queue from post() until their follow-up is collected, with started_
 * marking where the worker has got to; mutex_ guards the queue, the counter and the flags.
 */
#include "platform/scene/jobs.h"

#include <utility>
#include <vector>

#include "platform/scene/world.h"

namespace tv {

// The thread starts at once, which is fine because worker_ is declared last and the members it
// uses are already built.
Jobs::Jobs(Mode mode) : mode_(mode), worker_([this] { runWorker(); }) {}

Jobs::~Jobs() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void Jobs::post(std::function<void()> work, std::function<void()> then) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  job->then = std::move(then);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Jobs::runWorker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Work already posted is done even when stopping.
    wake_.wait(lock, [this] { return started_ < jobs_.size() || stopping_; });
    if (started_ >= jobs_.size()) return;
    const std::shared_ptr<Job> job = jobs_[started_++];
    // Unlocked while the work runs, so post() does not have to wait for it.
    lock.unlock();
    if (job->work) job->work();
    lock.lock();
    job->done = true;
    finished_.notify_all();
  }
}

bool Jobs::endFrame() {
  bool ran = false;
  for (;;) {
    std::vector<std::function<void()>> due;
    {
      std::unique_lock lock(mutex_);
      // Work runs in order, so once the last job is done all earlier ones are.
      if (mode_ == Mode::settledEachFrame)
        finished_.wait(lock, [this] { return jobs_.empty() || jobs_.back()->done; });
      while (!jobs_.empty() && jobs_.front()->done) {
        due.push_back(std::move(jobs_.front()->then));
        jobs_.pop_front();
        // started_ is an index into the queue and shifts with it: with three jobs and two started,
        // removing the first leaves started_ at 1, still the third job.
        --started_;
      }
    }
    if (due.empty()) return ran;
    ran = true;
    // Outside the lock: a follow-up may post the next step.
    for (auto& then : due)
      if (then) then();
    // In settled mode it goes round again for jobs the follow-ups posted, until a pass finds none
    // due.
    if (mode_ != Mode::settledEachFrame) return ran;
  }
}

bool Jobs::idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty();
}

void postJob(World& world, std::function<void()> work, std::function<void()> then) {
  if (Jobs* jobs = world.service<Jobs>()) {
    jobs->post(std::move(work), std::move(then));
    return;
  }
  if (work) work();
  if (then) then();
}

}  // namespace tv
