#include "platform/io/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Writes bytes into a fresh temporary file beside target (mkstemp: a name nobody else can
// race for), flushed to disk, with the usual permissions; its path, or nullopt (logged).
std::optional<std::filesystem::path> writeTemporary(const std::filesystem::path& target,
                                                    const std::vector<uint8_t>& bytes,
                                                    const char* who) {
  const std::filesystem::path folder = target.parent_path();
  std::string tmpl = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    logError(describe((std::string(who) + ": cannot create a temporary file for").c_str(), target,
                      errno));
    return std::nullopt;
  }
  const std::filesystem::path tmp = tmpl;
  auto fail = [&](const char* what) -> std::optional<std::filesystem::path> {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    logError(describe((std::string(who) + ": " + what).c_str(), target, err));
    return std::nullopt;
  };
  // mkstemp creates 0600; ordinary files get the usual permissions under the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set permissions of");
  if (!writeAll(fd, bytes.data(), bytes.size())) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot flush");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    logError(describe((std::string(who) + ": cannot close").c_str(), target, err));
    return std::nullopt;
  }
  return tmp;
}

// Gives tmp the name target unless target exists: 0, else errno (EEXIST when taken).
int claimName(const std::filesystem::path& tmp, const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without no-replace renames: a hard link fails just as atomically.
  if (::link(tmp.c_str(), target.c_str()) != 0) return errno;
  ::unlink(tmp.c_str());
  return 0;
}

// Opens a regular file for reading, its type checked on the open file itself, without
// waiting on a pipe or a device: the descriptor, or -1 with the reason.
int openRegular(const std::filesystem::path& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISREG(st.st_mode) || st.st_mode == 0 ? std::strerror(errno) : "not a regular file";
    ::close(fd);
    return -1;
  }
  // Reads wait for data from here on; a regular file always has it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads up to size bytes; the count read (short at the end of the file), or -1.
ssize_t readUpTo(int fd, uint8_t* out, size_t size) {
  size_t used = 0;
  while (used < size) {
    const ssize_t n = ::read(fd, out + used, size - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    used += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(used);
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (path.empty() || !path.has_filename()) {
    logError("writeFileAtomic: no file name in '" + path.string() + "'");
    return false;
  }
  const auto tmp = writeTemporary(path, bytes, "writeFileAtomic");
  if (!tmp) return false;
  if (::rename(tmp->c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp->c_str());
    logError(describe("writeFileAtomic: cannot replace", path, err));
    return false;
  }
  syncFolder(path.parent_path());
  return true;
}

std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& dir,
                                                  const std::string& name,
                                                  const std::vector<uint8_t>& bytes) {
  const std::filesystem::path first = dir / name;
  if (name.empty() || !first.has_filename()) {
    logError("writeNewFile: no file name in '" + first.string() + "'");
    return std::nullopt;
  }
  const auto tmp = writeTemporary(first, bytes, "writeNewFile");
  if (!tmp) return std::nullopt;
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string(), ext = plain.extension().string();
  // Far more numbered names than any folder holds; past them something else is wrong.
  constexpr int kMaxNumber = 100000;
  for (int n = 1; n <= kMaxNumber; ++n) {
    const std::filesystem::path candidate =
        n == 1 ? first : dir / (stem + "_" + std::to_string(n) + ext);
    const int err = claimName(*tmp, candidate);
    if (err == 0) {
      syncFolder(dir);
      return candidate;
    }
    if (err != EEXIST) {
      ::unlink(tmp->c_str());
      logError(describe("writeNewFile: cannot name", candidate, err));
      return std::nullopt;
    }
  }
  ::unlink(tmp->c_str());
  logError("writeNewFile: no free name for '" + first.string() + "'");
  return std::nullopt;
}

FileRead readRegularFile(const std::filesystem::path& path, uint64_t maxBytes,
                         const std::function<std::string(std::span<const uint8_t>)>& checkStart,
                         size_t startBytes) {
  FileRead out;
  auto because = [&](std::string why) {
    out.error = std::move(why);
    return out;
  };
  auto tooLarge = [&](std::string why) {
    out.tooLarge = true;
    return because(std::move(why));
  };
  std::string why;
  const int fd = openRegular(path, why);
  if (fd < 0) return because(why);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return because(std::strerror(errno));
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  std::vector<uint8_t> bytes;
  size_t used = 0;
  if (checkStart) {
    bytes.resize(startBytes);
    const ssize_t n = readUpTo(fd, bytes.data(), startBytes);
    if (n < 0) return because(std::strerror(errno));
    used = static_cast<size_t>(n);
    if (std::string why = checkStart({bytes.data(), used}); !why.empty()) return because(why);
  }
  if (size > maxBytes)
    return tooLarge("the file is too large (" + std::to_string(size) + " bytes)");
  try {
    // Sized from the file, grown if it is still being appended to.
    bytes.resize(std::max<size_t>(used, static_cast<size_t>(size)) + 1);
    for (;;) {
      if (used == bytes.size()) {
        if (bytes.size() > maxBytes) return tooLarge("the file is too large (it is growing)");
        bytes.resize(bytes.size() + (1u << 16));
      }
      const ssize_t n = readUpTo(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0) return because(std::strerror(errno));
      used += static_cast<size_t>(n);
      if (used < bytes.size()) break;
    }
  } catch (const std::bad_alloc&) {
    return tooLarge("the file is too large to read (" + std::to_string(size) + " bytes)");
  }
  bytes.resize(used);
  if (used > maxBytes) return tooLarge("the file is too large (it is growing)");
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
  FileRead r = readRegularFile(path);
  if (!r.bytes) logError("readFile: cannot read '" + path.string() + "': " + r.error);
  return std::move(r.bytes);
}

}  // namespace tv
