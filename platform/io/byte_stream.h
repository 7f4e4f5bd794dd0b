// Little-endian numbers written to and read back from a byte buffer, in order. Reading past
// the end, or a value a caller refuses, makes the source fail for good: every later read gives
// zeros, so a parser checks failed() once at the end of a block rather than after each read.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class ByteSink {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) { put(v); }
  void u32(uint32_t v) { put(v); }
  void u64(uint64_t v) { put(v); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v)); }
  void f32(float v) { put(std::bit_cast<uint32_t>(v)); }
  void raw(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // A 16-bit length, then the bytes (longer texts are cut).
  void text(std::string_view s);

  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t>& bytes() { return bytes_; }
  // Overwrites 4 bytes written earlier at offset.
  void patch32(size_t offset, uint32_t v);

 private:
  template <class T>
  void put(T v) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

class ByteSource {
 public:
  explicit ByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t u8() { return static_cast<uint8_t>(get(1)); }
  uint16_t u16() { return static_cast<uint16_t>(get(2)); }
  uint32_t u32() { return static_cast<uint32_t>(get(4)); }
  uint64_t u64() { return get(8); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() { return std::bit_cast<float>(u32()); }
  // n bytes, or an empty span (and failure) when fewer are left.
  std::span<const uint8_t> raw(size_t n);
  std::string text();

  // Marks the source failed (a value out of range, say).
  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  size_t remaining() const { return failed_ ? 0 : bytes_.size() - at_; }
  size_t offset() const { return at_; }

 private:
  uint64_t get(size_t n);
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

inline void ByteSink::text(std::string_view s) {
  const size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
  u16(static_cast<uint16_t>(n));
  bytes_.insert(bytes_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

inline void ByteSink::patch32(size_t offset, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint64_t ByteSource::get(size_t n) {
  if (failed_ || bytes_.size() - at_ < n) {
    failed_ = true;
    return 0;
  }
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
  at_ += n;
  return v;
}

inline std::span<const uint8_t> ByteSource::raw(size_t n) {
  if (failed_ || bytes_.size() - at_ < n) {
    failed_ = true;
    return {};
  }
  const std::span<const uint8_t> out = bytes_.subspan(at_, n);
  at_ += n;
  return out;
}

inline std::string ByteSource::text() {
  const std::span<const uint8_t> b = raw(u16());
  return std::string(b.begin(), b.end());
}

}  // namespace tv
