// The bytes of a picture file as the sniffers and decoders read them: either a span already
// in memory, or an open file read through a window of kWindow bytes, so that a large file is
// never held whole. Reads past the end or that fail give no bytes; failed() tells them apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv {

class PictureBytes {
 public:
  static constexpr size_t kWindow = size_t{1} << 20;
  // The smallest window the sniffers and decoders work with (an EXIF block is up to 64 KiB).
  static constexpr size_t kMinWindow = size_t{1} << 16;

  explicit PictureBytes(std::span<const uint8_t> memory);
  // Reads fd, a regular file of size bytes that the caller keeps open, with pread, through a
  // window of that many bytes (at least kMinWindow).
  PictureBytes(int fd, uint64_t size, size_t window = kWindow);
  PictureBytes(const PictureBytes&) = delete;
  PictureBytes& operator=(const PictureBytes&) = delete;

  uint64_t size() const { return size_; }
  // The most at() and from() give at once.
  size_t window() const { return windowLimit_; }
  // n bytes at offset (n at most the window), valid until the next call; empty when they are
  // not all there.
  std::span<const uint8_t> at(uint64_t offset, size_t n);
  // Up to n bytes from offset on (at most the window): fewer when the file ends or when only
  // part of them is at hand (ask again from where they end), none past the end.
  std::span<const uint8_t> from(uint64_t offset, size_t n);
  // Copies up to n bytes from the read position on and moves it past them: the count.
  size_t read(uint8_t* out, size_t n);
  uint64_t position() const { return position_; }
  void seek(uint64_t offset) { position_ = offset; }
  // Every byte at once, for decoders that take nothing else: the span, or the file read
  // into memory (nullopt when it cannot be, which sets failed()).
  std::optional<std::span<const uint8_t>> whole();
  // A read of the file failed (as opposed to reaching its end).
  bool failed() const { return failed_; }

 private:
  // Makes the window hold [offset, offset + n) (or as much of it as the file has).
  bool load(uint64_t offset, size_t n);

  std::span<const uint8_t> memory_;
  int fd_ = -1;
  uint64_t size_ = 0;
  size_t windowLimit_ = kWindow;
  std::vector<uint8_t> window_;
  uint64_t windowStart_ = 0;
  size_t windowBytes_ = 0;
  std::vector<uint8_t> whole_;
  uint64_t position_ = 0;
  bool failed_ = false;
};

}  // namespace tv
