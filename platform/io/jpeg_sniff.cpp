// JPEG structure: markers up to the end of image, the frame size and the EXIF orientation.
#include <cstring>

#include "platform/io/exif_orientation.h"
#include "platform/io/image_sniff.h"
#include "platform/io/picture_reader.h"

namespace tv::detail {

namespace {

SniffResult fail(std::string why) {
  return {std::nullopt, std::move(why)};
}

// 0xc4 (Huffman tables), 0xc8 (reserved) and 0xcc (arithmetic coding conditions) lie inside the
// range but hold no frame size; reading one as a frame would give a false width and height.
bool isStartOfFrame(uint8_t m) {
  return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

// Restart markers and 0x01 have no length field, so the main loop must step over them before it
// reads a length.
bool isStandalone(uint8_t m) {
  return (m >= 0xd0 && m <= 0xd7) || m == 0x01;
}

// From the first byte of entropy-coded data, the position of the marker that ends it, or 0
// when the file ends first. Stuffed zeros and restart markers belong to the data.
size_t endOfScan(PictureReader& r, size_t pos) {
  while (pos < r.size()) {
    const std::span<const uint8_t> chunk = r.bytes().from(pos, r.bytes().window());
    if (chunk.empty()) return 0;
    const void* hit = std::memchr(chunk.data(), 0xff, chunk.size());
    if (!hit) {
      pos += chunk.size();
      continue;
    }
    // Kept as a file offset because the u8 call below may refill the window, after which chunk is
    // no longer valid.
    const size_t at = pos + static_cast<size_t>(static_cast<const uint8_t*>(hit) - chunk.data());
    if (at + 1 >= r.size()) return 0;
    const uint8_t next = r.u8(at + 1);
    if (next == 0x00 || (next >= 0xd0 && next <= 0xd7)) {
      // Both bytes are data, so the search resumes behind the pair.
      pos = at + 2;
    } else if (next == 0xff) {
      pos = at + 1;  // fill byte before a marker
    } else {
      // Points at the 0xff itself, which is what the loop in sniffJpeg expects to find at pos.
      return at;
    }
  }
  return 0;
}

}  // namespace

SniffResult sniffJpeg(PictureReader& r) {
  int64_t width = 0, height = 0;
  int orientation = 1;
  bool sawFrame = false, sawScan = false, sawExif = false;
  size_t pos = 2;
  for (;;) {
    if (!r.has(pos, 2)) return fail("the JPEG file is truncated");
    if (r.u8(pos) != 0xff) return fail("the JPEG file is corrupt");
    while (r.has(pos, 2) && r.u8(pos + 1) == 0xff) ++pos;
    if (!r.has(pos, 2)) return fail("the JPEG file is truncated");
    const uint8_t marker = r.u8(pos + 1);
    pos += 2;
    if (marker == 0xd9) break;  // end of image
    if (isStandalone(marker)) continue;
    if (marker == 0xd8 || marker == 0x00) return fail("the JPEG file is corrupt");
    if (!r.has(pos, 2)) return fail("the JPEG file is truncated");
    // The length counts its own two bytes, so anything below 2 is impossible, and adding it to pos
    // lands on whatever follows the segment.
    const size_t len = r.be16(pos);
    if (len < 2) return fail("the JPEG file is corrupt");
    if (!r.has(pos, len)) return fail("the JPEG file is truncated");
    if (isStartOfFrame(marker) && !sawFrame) {
      // Counted from the length field: two bytes of length, one of precision, height at 3, width
      // at 5, then the component count, eight in all.
      if (len < 8) return fail("the JPEG frame header is corrupt");
      height = r.be16(pos + 3);
      width = r.be16(pos + 5);
      sawFrame = true;
    } else if (marker == 0xe1 && !sawExif && len >= 8 && r.matches(pos + 2, "Exif\0\0", 6)) {
      // Eight bytes go before the EXIF data: the length and the six-byte signature. The rest of a
      // 16-bit length fits even the smallest window.
      orientation = exifOrientation(r.bytes().at(pos + 8, len - 8));
      sawExif = true;
    }
    pos += len;
    if (marker == 0xda) {
      if (!sawFrame) return fail("the JPEG file is corrupt");
      sawScan = true;
      // After a scan the loop goes on with the next marker, so a progressive file's further scans
      // are walked too. Zero can mean failure because scan data never starts at the front of the
      // file.
      pos = endOfScan(r, pos);
      if (pos == 0) return fail("the JPEG file is truncated");
    }
  }
  if (!sawFrame || !sawScan) return fail("the JPEG file holds no image");
  if (width <= 0 || height <= 0) return fail("the image is empty");
  return {
      ImageHeader{ImageKind::jpeg, static_cast<int>(width), static_cast<int>(height), orientation},
      {}};
}

}  // namespace tv::detail
