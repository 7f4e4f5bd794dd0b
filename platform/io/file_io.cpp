#include "platform/io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/log.h"

namespace tv {

namespace {

std::string describe(const char* what, const std::filesystem::path& p, int err) {
  return std::string(what) + " '" + p.string() + "': " + std::strerror(err);
}

// Writes everything, retrying short writes and interrupted calls.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (path.empty() || !path.has_filename()) {
    logError("writeFileAtomic: no file name in '" + path.string() + "'");
    return false;
  }
  const std::filesystem::path folder = path.parent_path();
  // mkstemp gives a fresh name nobody else can race for.
  std::string tmpl = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    logError(describe("writeFileAtomic: cannot create a temporary file for", path, errno));
    return false;
  }
  const std::filesystem::path tmp = tmpl;
  auto fail = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    logError(describe(what, path, err));
    return false;
  };
  // mkstemp creates 0600; ordinary files get the usual permissions under the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) return fail("writeFileAtomic: cannot set permissions of");
  if (!writeAll(fd, bytes.data(), bytes.size())) return fail("writeFileAtomic: cannot write");
  if (::fsync(fd) != 0) return fail("writeFileAtomic: cannot flush");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    logError(describe("writeFileAtomic: cannot close", path, err));
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    logError(describe("writeFileAtomic: cannot replace", path, err));
    return false;
  }
  syncFolder(folder);
  return true;
}

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    logError(describe("readFile: cannot open", path, errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    logError(describe("readFile: cannot read", path, err));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    logError("readFile: '" + path.string() + "' is not a regular file");
    return std::nullopt;
  }
  // Sized from the file, grown if it is still being appended to.
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    logError("readFile: '" + path.string() + "' is too large to read (" +
             std::to_string(st.st_size) + " bytes)");
    return std::nullopt;
  }
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() + (1u << 16));
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      logError(describe("readFile: cannot read", path, err));
      return std::nullopt;
    }
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

}  // namespace tv
