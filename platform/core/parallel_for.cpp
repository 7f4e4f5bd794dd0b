/*
 * Runs the pieces by letting the caller and its helper threads claim indices from one atomic
 * counter until count is reached. The helpers are joined as parallelFor returns, so no piece is
 * still running afterwards.
 */
#include "platform/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/usable_cores.h"

namespace tv {

unsigned parallelThreads(size_t count, unsigned maxThreads) {
  const unsigned cores = usableCores();
  const size_t n = std::min<size_t>({count, std::max(1u, maxThreads), cores});
  return static_cast<unsigned>(std::max<size_t>(n, 1));
}

void parallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& body) {
  if (count == 0) return;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) body(i);
  };
  // Declared after next, so it is destroyed first and joins the threads while the counter they
  // refer to still exists.
  std::vector<std::jthread> helpers;
  const unsigned threads = parallelThreads(count, maxThreads);
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads started so far and this one share the rest
    }
  }
  work();
}

}  // namespace tv
