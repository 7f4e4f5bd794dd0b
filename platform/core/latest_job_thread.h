// One background thread that runs jobs one at a time, the newest first: a job given while
// another runs waits, and a newer one replaces the job that waits. Meant for work whose
// latest result is the only one that matters (writing the newest state of something).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tv {

class LatestJobThread {
 public:
  LatestJobThread();
  // Finishes the running job and the one waiting, then ends the thread.
  ~LatestJobThread();
  LatestJobThread(const LatestJobThread&) = delete;
  LatestJobThread& operator=(const LatestJobThread&) = delete;

  void submit(std::function<void()> job);
  // Returns once no job runs or waits.
  void flush();
  // Drops the job that waits, and returns once the running one has finished.
  void cancel();

 private:
  void run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::function<void()> waiting_;
  bool busy_ = false;
  std::jthread thread_;  // last: it starts once the rest is ready and stops first
};

}  // namespace tv
