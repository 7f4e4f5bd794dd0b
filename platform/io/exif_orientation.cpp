/*
 * Walks the first directory of a TIFF block to its orientation entry, reading numbers in the byte
 * order the block declares.
 */
#include "platform/io/exif_orientation.h"

#include "platform/io/byte_reader.h"

namespace tv {

int exifOrientation(std::span<const uint8_t> tiff) {
  const ByteReader r(tiff);
  if (!r.has(0, 8)) return 1;
  const bool little = r.matches(0, "II", 2);
  if (!little && !r.matches(0, "MM", 2)) return 1;
  auto u16 = [&](size_t at) { return little ? r.le16(at) : r.be16(at); };
  auto u32 = [&](size_t at) { return little ? r.le32(at) : r.be32(at); };
  if (u16(2) != 42) return 1;
  const size_t ifd = u32(4);
  if (!r.has(ifd, 2)) return 1;
  const size_t count = u16(ifd);
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = ifd + 2 + i * 12;
    if (!r.has(entry, 12)) return 1;
    if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
      // A 16-bit value sits in the first two bytes of the four-byte value field, in either byte
      // order.
      const uint32_t v = u16(entry + 8);
      return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
    }
  }
  return 1;
}

}  // namespace tv
