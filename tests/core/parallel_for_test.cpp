/*
 * Runs numbered pieces of work over varying thread counts and checks that no piece is lost or
 * repeated, that the thread limit holds and that a single thread keeps the order. The callbacks
 * record what happened, and the checks read the records after parallelFor returns, which relies on
 * the call blocking until the work is done.
 */
#include "platform/core/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, RunsEveryPieceOnceWhateverTheThreadCount) {
  // Zero threads must still get the work done, and 64 threads for 3 pieces covers having more
  // threads than work.
  for (unsigned threads : {0u, 1u, 2u, 4u, 64u}) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{200}}) {
      // The counters are atomic because pieces may run on different threads; a repeated piece
      // would show as 2.
      std::vector<std::atomic<int>> runs(count);
      tv::parallelFor(count, threads, [&](size_t i) { ++runs[i]; });
      for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << threads << " threads, piece " << i << " of " << count;
    }
  }
}

TEST(ParallelFor, UsesNoMoreThreadsThanAskedForOrPiecesThereAre) {
  EXPECT_EQ(tv::parallelThreads(0, 8), 1u);
  EXPECT_EQ(tv::parallelThreads(1, 8), 1u);
  EXPECT_EQ(tv::parallelThreads(100, 1), 1u);
  EXPECT_EQ(tv::parallelThreads(100, 0), 1u);
  // With several threads allowed only the upper bound is checked, so a smaller answer also passes.
  EXPECT_LE(tv::parallelThreads(3, 8), 3u);
  EXPECT_LE(tv::parallelThreads(100, 2), 2u);

  // The threads that ran pieces are at most the ones asked for, the caller's among them.
  std::mutex m;
  std::set<std::thread::id> seen;
  tv::parallelFor(400, 3, [&](size_t) {
    std::lock_guard lock(m);
    seen.insert(std::this_thread::get_id());
  });
  EXPECT_LE(seen.size(), 3u);
  EXPECT_GE(seen.size(), 1u);
}

TEST(ParallelFor, OneThreadRunsThePiecesInOrderOnTheCaller) {
  // The vector and the flag have no lock, which is sound only while the pieces stay on one thread.
  std::vector<size_t> order;
  const auto caller = std::this_thread::get_id();
  bool onCaller = true;
  tv::parallelFor(10, 1, [&](size_t i) {
    order.push_back(i);
    onCaller = onCaller && std::this_thread::get_id() == caller;
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(onCaller);
}

}  // namespace
