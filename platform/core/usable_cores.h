// The cores this process may run on: those its CPU affinity allows (a container or taskset
// may allow fewer than the machine has), at least one.
#pragma once

namespace tv {

unsigned usableCores();

}  // namespace tv
