// Work that splits into independent pieces, spread over a few threads for the length of one
// call: body(i) runs once for every i in [0, count), each thread taking the next piece in
// turn, so pieces listed first start first. The calling thread takes part; when no other
// thread can be had, it does every piece itself. body must not throw.
#pragma once

#include <cstddef>
#include <functional>

namespace tv {

// maxThreads counts the caller's thread; fewer are used on a machine with fewer cores, and
// never more than there are pieces.
void parallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& body);

// The threads parallelFor would use for count pieces on this machine.
unsigned parallelThreads(size_t count, unsigned maxThreads);

}  // namespace tv
