// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv {

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it
// over path, so readers see either the old or the new content. On failure nothing partial
// remains, the old file is untouched and the cause is logged once.
bool writeFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Writes bytes as a new file dir/name, or dir/stem_N.ext with the smallest N from 2 whose
// name is free, claimed atomically at the moment the complete file appears: an existing
// file is never replaced, even when other processes claim names in the same folder at the
// same time. The path written, or nullopt with the cause logged once.
std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& dir,
                                                  const std::string& name,
                                                  const std::vector<uint8_t>& bytes);

// A regular file open for reading, its type checked on the open file itself and opened
// without waiting (on a pipe or a device); closed with the object.
class RegularFile {
 public:
  // An object that is not open (false) and says why in why when the file cannot be opened.
  static RegularFile open(const std::filesystem::path& path, std::string& why);
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  ~RegularFile();

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  uint64_t size() const { return size_; }

 private:
  RegularFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

struct FileRead {
  std::optional<std::vector<uint8_t>> bytes;
  std::string error;  // why there are no bytes
  bool tooLarge = false;
};

// The whole file if it is a regular file of at most maxBytes, else the reason (not logged).
// The type is checked before anything is read, and opening never waits (on a pipe or a
// device). When given, checkStart sees the first startBytes bytes (fewer for a short file)
// before the rest is read and may refuse the file by returning a reason.
FileRead readRegularFile(
    const std::filesystem::path& path, uint64_t maxBytes = UINT64_MAX,
    const std::function<std::string(std::span<const uint8_t>)>& checkStart = {},
    size_t startBytes = 16);

// The steps of an atomic write, in order: the temporary file made, half of the bytes in it,
// all of them, flushed to disk, renamed over the path (the folder is flushed after).
enum class AtomicWriteStep { created, halfWritten, written, flushed, renamed };
// Why a write failed: the errno of the failing call and a sentence that names the file.
struct WriteFailure {
  int error = 0;
  std::string message;
};
// The same write as writeFileAtomic without logging: the failure is returned to the caller,
// who decides how often to say it. observe, when given, hears each step as it is reached
// (tests stop a write there).
std::optional<WriteFailure> tryWriteFileAtomic(const std::filesystem::path& path,
                                               const std::vector<uint8_t>& bytes,
                                               const std::function<void(AtomicWriteStep)>& observe);
// Gives the file from the name to, unless to exists: 0, else the errno (EEXIST when taken).
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes what was renamed, made or removed in folder durable; a failure is not an error.
void syncFolder(const std::filesystem::path& folder);
// Removes the temporaries that writes of path left behind when they were cut short. Only for
// the one process that writes path.
void removeLeftoverTemporaries(const std::filesystem::path& path);

// The whole regular file, or nullopt (logged) when it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path);

}  // namespace tv
