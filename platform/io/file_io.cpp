/*
 * Writes files so that a name never shows half-written content, and reads regular files up to a
 * size limit. Both kinds of write fill and flush a temporary file beside the target, then give it
 * its final name: one replaces what is there, the other refuses a taken name and tries a numbered
 * one. The folder is synced after that, so that the new name reaches the disk as well. Reading
 * goes through RegularFile, which owns its descriptor and turns down pipes, devices and folders.
 */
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
#include <utility>
#include <variant>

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

// removeLeftoverTemporaries() finds files by this same prefix, so the naming must stay shared:
// photo.png gives ".photo.png.tmp-", and mkstemp fills in six more characters.
std::string temporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

// Writes bytes into a fresh temporary file beside target (mkstemp: a name nobody else can
// race for), flushed to disk, with the usual permissions: its path, or why not (not logged).
// observe hears the steps up to the flush.
std::variant<std::filesystem::path, WriteFailure> writeTemporary(
    const std::filesystem::path& target, const std::vector<uint8_t>& bytes, const char* who,
    const std::function<void(AtomicWriteStep)>& observe) {
  const auto reached = [&observe](AtomicWriteStep step) {
    if (observe) observe(step);
  };
  // A rename cannot cross file systems, so the temporary file has to be in the target's own
  // folder.
  const std::filesystem::path folder = target.parent_path();
  std::string tmpl = (folder / (temporaryPrefix(target) + "XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    // Saved before the message is built, since the string work may change errno.
    const int err = errno;
    return WriteFailure{
        err,
        describe((std::string(who) + ": cannot create a temporary file for").c_str(), target, err)};
  }
  const std::filesystem::path tmp = tmpl;
  // Called right after the failing call, while errno is its.
  auto fail = [&](const char* what, bool open) {
    // The close and unlink below may overwrite errno.
    const int err = errno;
    if (open) ::close(fd);
    ::unlink(tmp.c_str());
    return WriteFailure{err, describe((std::string(who) + ": " + what).c_str(), target, err)};
  };
  // mkstemp creates 0600; ordinary files get the usual permissions under the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Under a umask of 022 this gives 0644.
  if (::fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set permissions of", true);
  reached(AtomicWriteStep::created);
  // Written in two parts so that observe can be told of a file that is only partly there. For a
  // single byte the first part is empty.
  const size_t half = bytes.size() / 2;
  if (!writeAll(fd, bytes.data(), half)) return fail("cannot write", true);
  reached(AtomicWriteStep::halfWritten);
  if (!writeAll(fd, bytes.data() + half, bytes.size() - half)) return fail("cannot write", true);
  reached(AtomicWriteStep::written);
  // The content must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail("cannot flush", true);
  // After a failed close the descriptor is already released, and its number may belong to another
  // file, so fail() must not close it again.
  if (::close(fd) != 0) return fail("cannot close", false);
  reached(AtomicWriteStep::flushed);
  return tmp;
}

// Reads up to size bytes; the count read (short at the end of the file), or -1.
ssize_t readUpTo(int fd, uint8_t* out, size_t size) {
  size_t used = 0;
  // Goes on after short reads, so a count below size means the end of the file; readRegularFile()
  // relies on that to stop.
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

int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Just these two errors mean that the flag is not supported. Others go back to the caller, among
  // them EEXIST, which makes writeNewFile() try the next number.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without no-replace renames: a hard link fails just as atomically.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

void syncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

RegularFile RegularFile::open(const std::filesystem::path& path, std::string& why) {
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one. The type is then checked on the open descriptor,
  // so it is that of the very file that will be read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return {-1, 0};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // st starts zeroed, so a mode of 0 means that fstat itself failed and errno holds the reason.
    why = S_ISREG(st.st_mode) || st.st_mode == 0 ? std::strerror(errno) : "not a regular file";
    ::close(fd);
    return {-1, 0};
  }
  // Reads wait for data from here on; a regular file always has it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {fd, static_cast<uint64_t>(st.st_size)};
}

// The source is left with -1, so the descriptor is closed by one owner only.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool writeFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  const std::optional<WriteFailure> failure = tryWriteFileAtomic(path, bytes, {});
  if (failure) logError(failure->message);
  return !failure;
}

std::optional<WriteFailure> tryWriteFileAtomic(
    const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
    const std::function<void(AtomicWriteStep)>& observe) {
  // A path that ends in a slash has no file name either.
  if (path.empty() || !path.has_filename())
    return WriteFailure{EINVAL, "writeFileAtomic: no file name in '" + path.string() + "'"};
  auto written = writeTemporary(path, bytes, "writeFileAtomic", observe);
  if (auto* failure = std::get_if<WriteFailure>(&written)) return std::move(*failure);
  const std::filesystem::path& tmp = std::get<std::filesystem::path>(written);
  // Replaces an existing file in one step: whoever opens the path gets the old content or the new,
  // not a mixture.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return WriteFailure{err, describe("writeFileAtomic: cannot replace", path, err)};
  }
  if (observe) observe(AtomicWriteStep::renamed);
  syncFolder(path.parent_path());
  return std::nullopt;
}

// Must not run while a write to the same path is under way, since its temporary file matches too.
// Errors are passed over, so a folder that does not exist just ends the loop.
void removeLeftoverTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const std::string prefix = temporaryPrefix(path);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(typeEc)) {
      std::error_code rmEc;
      std::filesystem::remove(it->path(), rmEc);
    }
  }
}

std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& dir,
                                                  const std::string& name,
                                                  const std::vector<uint8_t>& bytes) {
  const std::filesystem::path first = dir / name;
  if (name.empty() || !first.has_filename()) {
    logError("writeNewFile: no file name in '" + first.string() + "'");
    return std::nullopt;
  }
  auto written = writeTemporary(first, bytes, "writeNewFile", {});
  if (const auto* failure = std::get_if<WriteFailure>(&written)) {
    logError(failure->message);
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> tmp = std::get<std::filesystem::path>(written);
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string(), ext = plain.extension().string();
  // Far more numbered names than any folder holds; past them something else is wrong.
  constexpr int kMaxNumber = 100000;
  for (int n = 1; n <= kMaxNumber; ++n) {
    // shot.png is tried first, then shot_2.png, shot_3.png and so on.
    const std::filesystem::path candidate =
        n == 1 ? first : dir / (stem + "_" + std::to_string(n) + ext);
    const int err = renameWithoutReplacing(*tmp, candidate);
    if (err == 0) {
      syncFolder(dir);
      return candidate;
    }
    // Only a taken name is worth another number; after any other error the temporary file is
    // removed and the search ends.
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
  const RegularFile file = RegularFile::open(path, why);
  if (!file) return because(why);
  const int fd = file.fd();
  const uint64_t size = file.size();
  std::vector<uint8_t> bytes;
  size_t used = 0;
  // The check comes before the size limit and the full read, so a file of the wrong kind is
  // refused for that reason and without being loaded. It may get fewer than startBytes bytes when
  // the file is short.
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
    // The buffer has one byte more than the file's size, so a file of 10 bytes fills 10 of 11 and
    // the loop ends after one pass. A full buffer means that the file has grown.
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
  // The buffer grows by 64 KiB at a time, so the count can pass the limit without filling it and
  // being caught in the loop.
  if (used > maxBytes) return tooLarge("the file is too large (it is growing)");
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
  FileRead r = readRegularFile(path);
  // An empty file gives an empty buffer, not a missing one, and so is no error.
  if (!r.bytes) logError("readFile: cannot read '" + path.string() + "': " + r.error);
  return std::move(r.bytes);
}

}  // namespace tv
