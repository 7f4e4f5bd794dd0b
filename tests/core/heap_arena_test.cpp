#include "platform/core/heap_arena.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

namespace tv {
namespace {

[[maybe_unused]] size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// Eight long-lived workers each decode a picture that the main thread frees before the next
// worker decodes its own, as pictures picked one after another are. Each worker also keeps a
// little memory of its own, as decoders do, so what it freed is not at the end of its heap.
TEST(HeapArena, APictureFreedOnTheMainThreadLendsItsMemoryToTheNextWorkersPicture) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator replaces the C library's";
#else
  useOneHeapArena();
  constexpr size_t kPicture = size_t{16} << 20;
  // A large block freed once lets the heap serve blocks of that size instead of the system.
  {
    void* first = std::malloc(2 * kPicture);
    std::memset(first, 1, 2 * kPicture);
    std::free(first);
  }
  const size_t before = residentBytes();
  std::vector<std::thread> workers;
  std::vector<std::promise<void> > finish(8);
  std::vector<void*> kept(finish.size());
  for (size_t i = 0; i < finish.size(); ++i) {
    std::promise<char*> decoded;
    std::future<char*> picture = decoded.get_future();
    workers.emplace_back([&, i, decoded = std::move(decoded)]() mutable {
      char* pixels = static_cast<char*>(std::malloc(kPicture));
      std::memset(pixels, 7, kPicture);
      kept[i] = std::malloc(64);
      decoded.set_value(pixels);
      finish[i].get_future().wait();
    });
    std::free(picture.get());
  }
  const size_t grew = residentBytes() - before;
  for (std::promise<void>& f : finish) f.set_value();
  for (std::thread& w : workers) w.join();
  for (void* k : kept) std::free(k);
  // One arena: the first picture's block serves the others. An arena per thread keeps one
  // picture's memory per worker (112 MB here).
  EXPECT_LT(grew, 3 * kPicture) << (grew >> 20) << " MB";
#endif
}

}  // namespace
}  // namespace tv
