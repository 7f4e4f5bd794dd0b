// Block copies whose destination is not read again soon (history snapshots): the stores
// bypass the cache, so a copy into cold memory costs no read of that memory first.
#pragma once

#include <cstddef>

namespace tarvik {

void streamCopy(void* dst, const void* src, size_t bytes);

}  // namespace tarvik
