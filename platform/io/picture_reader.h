// Big- and little-endian numbers at offsets of a picture's bytes, for the sniffers. Numbers
// past the end (or that could not be read) are 0; has() says whether bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/io/picture_bytes.h"

namespace tv {

class PictureReader {
 public:
  explicit PictureReader(PictureBytes& bytes) : bytes_(bytes) {}

  size_t size() const { return static_cast<size_t>(bytes_.size()); }
  // True when n bytes are there from offset.
  bool has(size_t offset, size_t n) const { return offset <= size() && n <= size() - offset; }
  uint8_t u8(size_t at) { return static_cast<uint8_t>(number(at, 1, false)); }
  uint32_t be16(size_t at) { return number(at, 2, true); }
  uint32_t le16(size_t at) { return number(at, 2, false); }
  uint32_t be32(size_t at) { return number(at, 4, true); }
  uint32_t le32(size_t at) { return number(at, 4, false); }
  uint32_t le24(size_t at) { return number(at, 3, false); }
  bool matches(size_t at, const char* text, size_t n) {
    const auto b = bytes_.at(at, n);
    if (b.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
      if (b[i] != static_cast<uint8_t>(text[i])) return false;
    return true;
  }
  PictureBytes& bytes() { return bytes_; }

 private:
  uint32_t number(size_t at, size_t n, bool bigEndian) {
    const auto b = bytes_.at(at, n);
    if (b.size() != n) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i)
      v |= static_cast<uint32_t>(b[bigEndian ? n - 1 - i : i]) << (8 * i);
    return v;
  }

  PictureBytes& bytes_;
};

}  // namespace tv
