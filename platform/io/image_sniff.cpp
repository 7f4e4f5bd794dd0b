/*
 * Recognises a picture's kind from its first bytes, then walks the structure of that format to
 * read the size and check that the file reaches as far as it claims, without decoding pixels.
 * sniffImage picks the walk by kind; the JPEG one is detail::sniffJpeg. In the walks here, has
 * confirms that a field lies within the file before it is read, and a size is returned only
 * through found, which checks its range.
 */
#include "platform/io/image_sniff.h"

#include <algorithm>
#include <cstdlib>

#include "platform/io/byte_reader.h"
#include "platform/io/picture_reader.h"

namespace tv {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxChunk = 0x7fffffffu;

SniffResult fail(std::string why) {
  return {std::nullopt, std::move(why)};
}

// Takes 64-bit sides so that the range is checked before they are narrowed to int.
SniffResult found(ImageKind kind, int64_t w, int64_t h, int orientation = 1) {
  if (w <= 0 || h <= 0) return fail("the image is empty");
  if (w > 0x7fffffff || h > 0x7fffffff) return fail("the image size is out of range");
  return {ImageHeader{kind, static_cast<int>(w), static_cast<int>(h), orientation}, {}};
}

SniffResult sniffPng(PictureReader& r) {
  // The first chunk is IHDR with 13 bytes of data.
  if (!r.has(8, 8 + 13 + 4)) return fail("the PNG file is truncated");
  // Offsets 8 and 12 hold the chunk's length and type, so its data start at 16 with the width and
  // height.
  if (r.be32(8) != 13 || !r.matches(12, "IHDR", 4)) return fail("the PNG header is corrupt");
  const uint32_t w = r.be32(16), h = r.be32(20);
  if (w > kMaxChunk || h > kMaxChunk) return fail("the PNG size is out of range");
  bool sawData = false;
  // Starts again at IHDR. A chunk takes 12 bytes besides its data (length, type, checksum), so
  // IHDR with 13 bytes leads from 8 to 33. Each step advances by at least 12, so the walk ends.
  // Checksums are not compared, and nothing after IEND is looked at.
  for (size_t pos = 8;;) {
    if (!r.has(pos, 8)) return fail("the PNG file is truncated");
    const uint32_t len = r.be32(pos);
    if (len > kMaxChunk) return fail("a PNG chunk is corrupt");
    if (!r.has(pos, 12 + static_cast<size_t>(len))) return fail("the PNG file is truncated");
    if (r.matches(pos + 4, "IDAT", 4)) sawData = true;
    if (r.matches(pos + 4, "IEND", 4)) break;
    pos += 12 + static_cast<size_t>(len);
  }
  if (!sawData) return fail("the PNG file holds no image data");
  return found(ImageKind::png, w, h);
}

// Skips GIF data sub-blocks from pos; returns the position after the terminator or 0.
size_t skipGifSubBlocks(PictureReader& r, size_t pos) {
  for (;;) {
    // 0 can stand for failure because a successful return is at least pos + 1. With bytes 3, a, b,
    // c, 0 at 20, pos goes to 24 and then 25. A length reaching past the end is caught here on the
    // next turn.
    if (!r.has(pos, 1)) return 0;
    const size_t len = r.u8(pos);
    pos += 1 + len;
    if (len == 0) return pos;
  }
}

SniffResult sniffGif(PictureReader& r) {
  if (!r.has(0, 13)) return fail("the GIF file is truncated");
  const uint8_t screenFlags = r.u8(10);
  size_t pos = 13;
  // The low three bits n mean 2^(n+1) colours of 3 bytes: n = 7 gives 256 colours and 768 bytes,
  // so the blocks start at 781. A frame's own table is measured the same way.
  if (screenFlags & 0x80) pos += 3u * (1u << ((screenFlags & 7) + 1));
  // Walk to the first frame and through its data: that frame is what gets decoded.
  for (;;) {
    if (!r.has(pos, 1)) return fail("the GIF file is truncated");
    const uint8_t block = r.u8(pos);
    if (block == 0x21) {  // extension: label, then sub-blocks
      // Steps over the introducer and the label. If the file ends there, the first has in
      // skipGifSubBlocks fails.
      pos = skipGifSubBlocks(r, pos + 2);
      if (pos == 0) return fail("the GIF file is truncated");
    } else if (block == 0x2c) {  // image descriptor
      if (!r.has(pos, 10)) return fail("the GIF file is truncated");
      const uint32_t w = r.le16(pos + 5), h = r.le16(pos + 7);
      const uint8_t flags = r.u8(pos + 9);
      pos += 10;
      if (flags & 0x80) pos += 3u * (1u << ((flags & 7) + 1));
      // giflib decodes codes of at most 8 bits.
      if (!r.has(pos, 1)) return fail("the GIF file is truncated");
      if (r.u8(pos) > 8) return fail("the GIF frame is corrupt");
      pos = skipGifSubBlocks(r, pos + 1);  // after the LZW code size
      if (pos == 0) return fail("the GIF file is truncated");
      // Returns at the first frame, so damage in later frames does not refuse the file.
      return found(ImageKind::gif, w, h);
    } else if (block == 0x3b) {
      return fail("the GIF file holds no image");
    } else {
      return fail("the GIF file is corrupt");
    }
  }
}

SniffResult sniffBmp(PictureReader& r) {
  if (!r.has(0, 18)) return fail("the BMP file is truncated");
  const uint32_t dataOffset = r.le32(10);
  const uint32_t headerSize = r.le32(14);
  int64_t w = 0, h = 0;
  uint32_t bpp = 0, compression = 0;
  // The 12-byte header stores unsigned 16-bit sides and has no compression field, so compression
  // stays 0 and the row check below applies.
  if (headerSize == 12) {
    if (!r.has(14, 12)) return fail("the BMP file is truncated");
    w = r.le16(18);
    h = r.le16(20);
    bpp = r.le16(24);
  } else if (headerSize >= 40 && headerSize <= 1024) {
    if (!r.has(14, headerSize)) return fail("the BMP file is truncated");
    w = static_cast<int32_t>(r.le32(18));
    h = static_cast<int32_t>(r.le32(22));
    // h is 64 bits wide, so even -2147483648 has a positive counterpart; that one is beyond the
    // range found accepts.
    h = std::abs(h);  // negative: rows stored top down
    bpp = r.le16(28);
    compression = r.le32(30);
  } else {
    return fail("the BMP header is corrupt");
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return fail("the BMP bit depth is not supported");
  // Uncompressed pixel rows (plain or bit fields) must all be there.
  if ((compression == 0 || compression == 3 || compression == 6) && w > 0) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes. A width of 0 or less skips this check and is refused by found.
    const uint64_t stride = (static_cast<uint64_t>(w) * bpp + 31) / 32 * 4;
    // Fits in 64 bits even at the extremes: a stride of 2^33 - 4 times 2^31 rows is 2^64 - 2^33,
    // which leaves room for a 32-bit offset.
    if (static_cast<uint64_t>(dataOffset) + stride * static_cast<uint64_t>(h) > r.size())
      return fail("the BMP file is truncated");
  }
  return found(ImageKind::bmp, w, h);
}

SniffResult sniffWebp(PictureReader& r) {
  if (!r.has(0, 30)) return fail("the WebP file is truncated");
  // The RIFF size leaves out the first 8 bytes. The sum is made in 64 bits so that a size near
  // 2^32 cannot wrap to a small one; extra bytes after the picture are accepted.
  if (static_cast<uint64_t>(r.le32(4)) + 8 > r.size()) return fail("the WebP file is truncated");
  // The first chunk's data follow the 12-byte RIFF header and the chunk's own type and length.
  const size_t data = 20;
  if (r.matches(12, "VP8 ", 4)) {
    if (r.u8(data + 3) != 0x9d || r.u8(data + 4) != 0x01 || r.u8(data + 5) != 0x2a)
      return fail("the WebP image is corrupt");
    // Each side has 14 bits; the two bits above them are a scaling hint and are masked off.
    return found(ImageKind::webp, r.le16(data + 6) & 0x3fff, r.le16(data + 8) & 0x3fff);
  }
  if (r.matches(12, "VP8L", 4)) {
    if (r.u8(data) != 0x2f) return fail("the WebP image is corrupt");
    // Both sides are packed as value minus one, 14 bits each with the width lowest: bits of 0 mean
    // 1 x 1.
    const uint32_t bits = r.le32(data + 1);
    return found(ImageKind::webp, (bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
  }
  // The canvas sides are stored minus one in three bytes each, so neither can be 0 here.
  if (r.matches(12, "VP8X", 4))
    return found(ImageKind::webp, r.le24(data + 4) + 1, r.le24(data + 7) + 1);
  return fail("the WebP image kind is not supported");
}

}  // namespace

// Needs only the first bytes of a file. A head too short for a signature matches none and gives
// nullopt.
std::optional<ImageKind> imageKindOf(std::span<const uint8_t> head) {
  const ByteReader r(head);
  if (r.has(0, 8) && std::equal(kPngSignature, kPngSignature + 8, head.begin()))
    return ImageKind::png;
  if (r.has(0, 3) && r.u8(0) == 0xff && r.u8(1) == 0xd8 && r.u8(2) == 0xff) return ImageKind::jpeg;
  if (r.matches(0, "GIF87a", 6) || r.matches(0, "GIF89a", 6)) return ImageKind::gif;
  // Two letters are a weak signature, so a BMP must also have 16 bytes present.
  if (r.matches(0, "BM", 2) && r.has(0, 16)) return ImageKind::bmp;
  if (r.matches(0, "RIFF", 4) && r.matches(8, "WEBP", 4)) return ImageKind::webp;
  return std::nullopt;
}

SniffResult sniffImage(std::span<const uint8_t> file) {
  PictureBytes bytes(file);
  return sniffImage(bytes);
}

SniffResult sniffImage(PictureBytes& file) {
  const auto kind = imageKindOf(file.from(0, 16));
  if (!kind) return fail("not an image file (PNG, JPEG, GIF, BMP or WebP)");
  // The walks read through file as they go, so they jump over chunk data instead of needing the
  // whole picture in one buffer.
  PictureReader r(file);
  switch (*kind) {
    case ImageKind::png:
      return sniffPng(r);
    case ImageKind::jpeg:
      return detail::sniffJpeg(r);
    case ImageKind::gif:
      return sniffGif(r);
    case ImageKind::bmp:
      return sniffBmp(r);
    case ImageKind::webp:
      return sniffWebp(r);
  }
  return fail("not an image file");
}

}  // namespace tv
