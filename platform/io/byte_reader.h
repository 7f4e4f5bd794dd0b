// Bounds-checked reading of big- and little-endian numbers from a byte span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tv {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  // True when n bytes are there from offset.
  bool has(size_t offset, size_t n) const {
    return offset <= bytes_.size() && n <= bytes_.size() - offset;
  }
  // Callers check has() first.
  uint8_t u8(size_t at) const { return bytes_[at]; }
  uint32_t be16(size_t at) const { return static_cast<uint32_t>(bytes_[at] << 8 | bytes_[at + 1]); }
  uint32_t le16(size_t at) const { return static_cast<uint32_t>(bytes_[at] | bytes_[at + 1] << 8); }
  uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
  uint32_t le32(size_t at) const { return le16(at) | le16(at + 2) << 16; }
  uint32_t le24(size_t at) const { return le16(at) | static_cast<uint32_t>(bytes_[at + 2]) << 16; }
  bool matches(size_t at, const char* text, size_t n) const {
    if (!has(at, n)) return false;
    for (size_t i = 0; i < n; ++i)
      if (bytes_[at + i] != static_cast<uint8_t>(text[i])) return false;
    return true;
  }
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace tv
