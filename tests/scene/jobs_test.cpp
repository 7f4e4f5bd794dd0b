// Background work and its follow-ups on the main thread.
#include "platform/scene/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/scene/world.h"

using tv::Jobs;

// The first follow-up appends "a41" and posts another job, which lines up behind the "c" already
// waiting. One endFrame() keeps going until nothing is left, so the late job still raises 41 to 42
// and logs "b42" last.
TEST(Jobs, SettledFramesEndWithEveryStepDoneInOrderAlsoThoseFollowUpsPost) {
  Jobs jobs(Jobs::Mode::settledEachFrame);
  std::string log;
  auto result = std::make_shared<int>(0);
  jobs.post([result] { *result = 41; },
            [&, result] {
              log += "a" + std::to_string(*result);
              jobs.post([result] { ++*result; },
                        [&, result] { log += "b" + std::to_string(*result); });
            });
  // A job with empty work still takes its turn in the order of posting.
  jobs.post({}, [&] { log += "c"; });
  EXPECT_EQ(log, "");  // nothing runs on the main thread before the frame ends
  jobs.endFrame();
  EXPECT_EQ(log, "a41cb42");
  EXPECT_TRUE(jobs.idle());
}

TEST(Jobs, InTheBackgroundAFollowUpWaitsForItsWorkAndForTheOnesBefore) {
  Jobs jobs(Jobs::Mode::background);
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::string log;
  // The gate holds this work back, so the second job has nothing to wait for except its place in
  // the order.
  jobs.post([gate] { gate.wait(); }, [&] { log += "slow"; });
  jobs.post({}, [&] { log += "quick"; });
  jobs.endFrame();
  EXPECT_EQ(log, "");
  EXPECT_FALSE(jobs.idle());
  release.set_value();
  // At most 500 short sleeps, about a second, so a lost follow-up fails the test instead of
  // hanging it.
  for (int i = 0; i < 500 && log.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    jobs.endFrame();
  }
  EXPECT_EQ(log, "slowquick");
  EXPECT_TRUE(jobs.idle());
}

TEST(Jobs, GoingAwayFinishesTheWorkAndDropsTheFollowUps) {
  std::atomic<int> worked{0};
  bool followed = false;
  {
    // The inner scope destroys the jobs before the counters they refer to are read.
    Jobs jobs(Jobs::Mode::background);
    for (int i = 0; i < 3; ++i)
      jobs.post(
          [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++worked;
          },
          [&] { followed = true; });
  }
  EXPECT_EQ(worked, 3);
  EXPECT_FALSE(followed);
}

TEST(Jobs, AWorldWithoutJobsDoesBothAtOnce) {
  tv::World world;
  std::string log;
  // With no Jobs provided, both parts have run by the time the call returns.
  tv::postJob(
      world, [&] { log += "work"; }, [&] { log += "then"; });
  EXPECT_EQ(log, "workthen");
  Jobs jobs(Jobs::Mode::settledEachFrame);
  world.provide<Jobs>(&jobs);
  tv::postJob(world, [&] { log += "+"; });
  jobs.endFrame();
  EXPECT_EQ(log, "workthen+");
}
