/*
 * Opens or creates the file, takes a non-blocking exclusive flock on it and keeps the descriptor
 * in the FileLock, which passes it on when moved and closes it when destroyed.
 */
#include "platform/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tv {

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path, std::string& why,
                                          Refusal& refusal) {
  // Set ahead of the open, so an open failure and a flock error other than EWOULDBLOCK both report
  // cannotOpen.
  refusal = Refusal::cannotOpen;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // close may overwrite errno, so the cause is saved first.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      refusal = Refusal::heldElsewhere;
      why = "another process holds " + path.string();
    } else {
      why = "cannot lock " + path.string() + ": " + std::strerror(err);
    }
    return std::nullopt;
  }
  refusal = Refusal::none;
  return FileLock(fd);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // A lock already held here is given up before other's is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  // Closing the last descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tv
