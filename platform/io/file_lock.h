// An exclusive lock on a file, held for as long as the object lives: one process at a time
// owns what the lock guards. The lock goes with the process, however it ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tv {

class FileLock {
 public:
  enum class Refusal { none, heldElsewhere, cannotOpen };
  // The lock on path (made when missing), or nullopt with why and what kept it: another
  // process holds it, or the file cannot be opened or locked.
  static std::optional<FileLock> acquire(const std::filesystem::path& path, std::string& why,
                                         Refusal& refusal);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tv
