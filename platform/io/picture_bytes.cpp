/*
 * Serves byte ranges either straight from a span or, when fd_ is not negative, from one window
 * over the file that load moves on demand. Both at and from go through that window, so a refill by
 * either overwrites what earlier spans showed. Sequential read is built on from, and whole on
 * read.
 */
#include "platform/io/picture_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace tv {

PictureBytes::PictureBytes(std::span<const uint8_t> memory)
    : memory_(memory), size_(memory.size()) {}

PictureBytes::PictureBytes(int fd, uint64_t size, size_t window)
    : fd_(fd), size_(size), windowLimit_(std::max(window, kMinWindow)) {}

// Callers make sure that offset is not past size_ and n is not above windowLimit_; otherwise the
// subtraction below would wrap.
bool PictureBytes::load(uint64_t offset, size_t n) {
  if (offset >= windowStart_ && offset + n <= windowStart_ + windowBytes_) return true;
  if (window_.empty()) window_.resize(windowLimit_);
  // Fills as much of the window as the file allows, not just n bytes, so that small reads moving
  // forward seldom reach the disk.
  const size_t want = static_cast<size_t>(std::min<uint64_t>(windowLimit_, size_ - offset));
  size_t got = 0;
  while (got < want) {
    const ssize_t r =
        ::pread(fd_, window_.data() + got, want - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;  // an error, or the file became shorter
    got += static_cast<size_t>(r);
  }
  windowStart_ = offset;
  // Set even after a short read, so that from can still hand out the bytes that did arrive.
  windowBytes_ = got;
  // The target was already cut to the file's size, so falling short is a failure and not the
  // normal end.
  if (got < want) failed_ = true;
  return offset + n <= windowStart_ + windowBytes_;
}

std::span<const uint8_t> PictureBytes::at(uint64_t offset, size_t n) {
  // Compares n with what remains, as offset + n could overflow.
  if (n > windowLimit_ || offset > size_ || n > size_ - offset) return {};
  if (fd_ < 0) return memory_.subspan(static_cast<size_t>(offset), n);
  if (!load(offset, n)) return {};
  return {window_.data() + (offset - windowStart_), n};
}

std::span<const uint8_t> PictureBytes::from(uint64_t offset, size_t n) {
  if (offset >= size_) return {};
  n = static_cast<size_t>(std::min<uint64_t>({n, windowLimit_, size_ - offset}));
  if (fd_ < 0) return memory_.subspan(static_cast<size_t>(offset), n);
  // What the window already holds from offset on serves, even if it is less than asked.
  const bool inWindow = offset >= windowStart_ && offset < windowStart_ + windowBytes_;
  // The result is ignored because part of the range is good enough here; the next line checks that
  // at least one byte is held.
  if (!inWindow) load(offset, n);
  if (offset < windowStart_ || offset >= windowStart_ + windowBytes_) return {};
  // With 1000 bytes held from 0, asking for 300 at 900 gives 100, and the caller asks again from
  // 1000.
  const size_t held = static_cast<size_t>(windowStart_ + windowBytes_ - offset);
  return {window_.data() + (offset - windowStart_), std::min(n, held)};
}

size_t PictureBytes::read(uint8_t* out, size_t n) {
  size_t done = 0;
  while (done < n) {
    const std::span<const uint8_t> piece = from(position_, n - done);
    if (piece.empty()) break;
    std::memcpy(out + done, piece.data(), piece.size());
    done += piece.size();
    position_ += piece.size();
  }
  return done;
}

std::optional<std::span<const uint8_t>> PictureBytes::whole() {
  if (fd_ < 0) return memory_;
  if (whole_.size() != size_) {
    try {
      whole_.resize(static_cast<size_t>(size_));
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return std::nullopt;
    }
    // The read below moves the shared read position, so it is put back for whoever is reading in
    // sequence.
    const uint64_t keep = position_;
    position_ = 0;
    const size_t got = read(whole_.data(), whole_.size());
    position_ = keep;
    if (got != whole_.size()) {
      failed_ = true;
      return std::nullopt;
    }
  }
  return std::span<const uint8_t>(whole_);
}

}  // namespace tv
