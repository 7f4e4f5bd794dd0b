// Reads an image file's kind, size and orientation from its structure without decoding
// it, so that huge, truncated or foreign files are refused before any pixel memory is
// taken.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/io/picture_bytes.h"

namespace tv {

enum class ImageKind { png, jpeg, gif, bmp, webp };

// The kind from the first bytes (16 are enough), or nullopt for anything else.
std::optional<ImageKind> imageKindOf(std::span<const uint8_t> head);

struct ImageHeader {
  ImageKind kind = ImageKind::png;
  int width = 0;  // as stored, before orientation
  int height = 0;
  // EXIF orientation 1..8 (JPEG); 1 means as stored.
  int orientation = 1;
};

struct SniffResult {
  std::optional<ImageHeader> header;
  std::string error;  // why the header is missing
};

// Checks the whole file's structure far enough to know it is complete: PNG chunks up to
// IEND, JPEG markers and scans up to EOI, the first GIF frame, BMP pixel data, the WebP
// RIFF size.
SniffResult sniffImage(std::span<const uint8_t> file);
// The same for bytes that may be read from a file as they are needed.
SniffResult sniffImage(PictureBytes& file);

class PictureReader;
namespace detail {
// JPEG part of sniffImage (file starts with FF D8).
SniffResult sniffJpeg(PictureReader& file);
}  // namespace detail

}  // namespace tv
