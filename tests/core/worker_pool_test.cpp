/*
 * Feeds batches of numbered tasks to pools of different sizes and checks that run covers each task
 * once and returns only after the whole batch is done. The same pool is used for several batches
 * in a row, so state left over from one would show in the next.
 */
#include "platform/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(WorkerPool, RunsEveryTaskOnceOnTheThreadsItHasAndReturnsWhenAllAreDone) {
  for (unsigned workers : {0u, 1u, 3u}) {
    tv::WorkerPool pool(workers);
    // The count is one above the workers, so a pool with 0 workers still has one thread for the
    // tasks.
    EXPECT_EQ(pool.threads(), workers + 1);
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{100}}) {
      std::vector<std::atomic<int>> runs(count);
      std::atomic<bool> threadInRange{true};
      pool.run(count, [&](size_t task, unsigned thread) {
        ++runs[task];
        // Thread numbers start at 0 and stay below threads(), which lets a caller index per-thread
        // data with them.
        if (thread >= pool.threads()) threadInRange = false;
      });
      for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << workers << " workers, task " << i << " of " << count;
      EXPECT_TRUE(threadInRange);
    }
  }
}

TEST(WorkerPool, BatchesOneAfterAnotherSeeEachOthersResults) {
  tv::WorkerPool pool(3);
  std::vector<int> values(64, 0);
  // The elements are plain ints: tasks of one batch touch different ones, but the next batch
  // rewrites them all. This works only if run waits for its batch and makes the writes visible.
  // Each element ends at 1 + 2 + ... + 50 = 1275.
  for (int round = 1; round <= 50; ++round)
    pool.run(values.size(), [&](size_t i, unsigned) { values[i] += round; });
  for (int v : values) EXPECT_EQ(v, 50 * 51 / 2);
}

}  // namespace
