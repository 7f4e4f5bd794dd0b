#include "platform/core/latest_job_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace {

TEST(LatestJobThread, AJobWaitingBehindAnotherIsReplacedByANewerOne) {
  tv::LatestJobThread thread;
  std::promise<void> started, release;
  std::shared_future<void> go = release.get_future().share();
  std::vector<int> ran;
  std::mutex m;
  const auto record = [&](int v) {
    std::lock_guard lock(m);
    ran.push_back(v);
  };
  thread.submit([&] {
    started.set_value();
    go.wait();
    record(1);
  });
  started.get_future().wait();
  // While the first runs, three more come: only the newest runs after it.
  for (int v : {2, 3, 4}) thread.submit([&, v] { record(v); });
  release.set_value();
  thread.flush();
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
  thread.submit([&] { record(5); });
  thread.flush();
  EXPECT_EQ(ran.back(), 5);
}

TEST(LatestJobThread, CancelDropsTheWaitingJobAndTheEndFinishesTheRest) {
  std::atomic<int> count{0};
  {
    tv::LatestJobThread thread;
    std::promise<void> started, release;
    std::shared_future<void> go = release.get_future().share();
    thread.submit([&] {
      started.set_value();
      go.wait();
      ++count;
    });
    started.get_future().wait();
    // The waiting job holds a token: it is let go only when cancel drops the job, and only
    // then may the running one finish (else the thread could start the waiting job first).
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> dropped = token;
    thread.submit([&, token = std::move(token)] { count += 10; });
    std::thread releaser([&] {
      // A cancel that keeps the waiting job must fail the check below, not hang the test.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!dropped.expired() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
      release.set_value();
    });
    thread.cancel();  // returns once the running job is done
    releaser.join();
    EXPECT_EQ(count.load(), 1);
    // A job given before the end is done before the thread goes.
    thread.submit([&] { count += 100; });
  }
  EXPECT_EQ(count.load(), 101);
}

TEST(LatestJobThread, AJobThatThrowsLeavesTheThreadWorking) {
  tv::LatestJobThread thread;
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  thread.submit([] { throw std::runtime_error("no"); });
  thread.flush();
  tv::setLogQuiet(false);
  EXPECT_EQ(tv::loggedLines().size(), 1u);
  std::atomic<bool> ran{false};
  thread.submit([&] { ran = true; });
  thread.flush();
  EXPECT_TRUE(ran);
}

}  // namespace
