// Settings files through the key-value store: whatever it reads, what it writes back reads
// the same.
#include "platform/io/key_value_store.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/file_io.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tv::setLogQuiet(true);
  // In memory where there is such a folder: every store write is flushed to disk.
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  folder = (std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) /
           ("tarvik-fuzz-store-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = folder / "settings.txt";
  if (!tv::writeFileAtomic(file, std::vector<uint8_t>(data, data + size))) return 0;
  // A write keeps every value read and adds one; a second store reads them all back, so
  // that writing the same value again gives the same file.
  tv::KeyValueStore first(file);
  first.setInt("fuzzProbe", 7);
  first.flush();
  const auto written = tv::readFile(file);
  tv::KeyValueStore second(file);
  if (second.getInt("fuzzProbe") != 7) __builtin_trap();
  second.setInt("fuzzProbe", 7);
  second.flush();
  if (tv::readFile(file) != written) __builtin_trap();
  tv::clearLoggedLines();
  return 0;
}
