// Where the heap serves threads from. Pictures are decoded on worker threads and freed on the
// main thread; the C library gives every thread an arena of its own (up to eight per core),
// and each arena keeps the memory freed into it for its own thread's next allocations, so a
// long session held several times the memory it used. One arena hands what any thread freed
// to whichever thread asks next.
#pragma once

namespace tv {

// Threads allocate from one arena from now on (those that already allocated may keep theirs).
void useOneHeapArena();

}  // namespace tv
