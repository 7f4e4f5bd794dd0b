/*
 * Limits glibc's malloc to one arena; elsewhere it does nothing.
 */
#include "platform/core/heap_arena.h"

#include <malloc.h>

namespace tv {

void useOneHeapArena() {
#if defined(__GLIBC__)
  ::mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace tv
