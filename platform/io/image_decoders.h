// The format decoders behind the image loader. Each decodes the first picture of a file
// whose structure sniffImage has checked, at the smallest of its own scales that is not
// below the size the rows are wanted at, and hands the rows over one at a time, so that a
// photo much larger than memory allows in full is decoded within kDecodeMemoryBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/area_resize.h"
#include "platform/io/image_sniff.h"
#include "platform/io/picture_bytes.h"

namespace tv {

// Working memory one decode may take besides its result.
inline constexpr size_t kDecodeMemoryBytes = size_t{512} << 20;

// Receives decoded rows, top row first, in 8-bit RGBA, and shrinks them by area averaging
// to the wanted size (stored orientation) into a caller's buffer.
class DecodedRows {
 public:
  // Output row r goes to out + r * rowStride (the stride may be negative).
  DecodedRows(int wantWidth, int wantHeight, Color32* out, std::ptrdiff_t rowStride)
      : wantWidth_(wantWidth), wantHeight_(wantHeight), out_(out), stride_(rowStride) {}

  int wantWidth() const { return wantWidth_; }
  int wantHeight() const { return wantHeight_; }
  // The size the rows come at, once, before the first row: at least the wanted size on
  // both sides. Throws std::bad_alloc when the sums cannot be had.
  bool begin(int width, int height);
  // The next row of width pixels; rows beyond the height are ignored.
  void row(const uint8_t* rgba);
  // All rows arrived.
  bool complete() const { return rows_ == height_; }

 private:
  int wantWidth_, wantHeight_;
  Color32* out_;
  std::ptrdiff_t stride_;
  int width_ = 0, height_ = 0;
  int rows_ = 0;
  std::optional<AreaResizer<StraightRgba8>> shrinker_;
};

// What a decoder did: every row handed over, or why not.
struct DecodeStatus {
  DecodeStatus() = default;
  DecodeStatus(std::string why) : error(std::move(why)) {}
  DecodeStatus(const char* why) : error(why) {}
  bool ok() const { return error.empty(); }

  std::string error;
  // The picture is sound but needs more memory than the bound allows.
  bool tooLarge = false;
};

inline DecodeStatus tooLargeToDecode(std::string why) {
  DecodeStatus s(std::move(why));
  s.tooLarge = true;
  return s;
}

// JPEG, PNG and GIF read the file as they decode; WebP and BMP need it whole in memory.
DecodeStatus decodeJpeg(PictureBytes& file, DecodedRows& rows);
DecodeStatus decodePng(PictureBytes& file, DecodedRows& rows);
DecodeStatus decodeGif(PictureBytes& file, DecodedRows& rows);
DecodeStatus decodeWebp(PictureBytes& file, DecodedRows& rows);
DecodeStatus decodeBmp(PictureBytes& file, const ImageHeader& header, DecodedRows& rows);

}  // namespace tv
