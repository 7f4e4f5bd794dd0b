/*
 * Counts the cores in the calling thread's affinity mask, or failing that the hardware's, where an
 * unknown count of 0 becomes 1.
 */
#include "platform/core/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace tv {

unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) return static_cast<unsigned>(allowed);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace tv
