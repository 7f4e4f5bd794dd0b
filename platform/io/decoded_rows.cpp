/*
 * Passes decoded RGBA rows on to the output: begin() must succeed first, and settles whether row()
 * copies rows unchanged or feeds them to an AreaShrinker because the sizes differ.
 */
#include <cstring>

#include "platform/io/image_decoders.h"

namespace tv {

bool DecodedRows::begin(int width, int height) {
  if (width < wantWidth_ || height < wantHeight_ || width_ != 0) return false;
  width_ = width;
  height_ = height;
  if (width != wantWidth_ || height != wantHeight_)
    shrinker_.emplace(width, height, wantWidth_, wantHeight_, out_, stride_);
  return true;
}

void DecodedRows::row(const uint8_t* rgba) {
  if (rows_ >= height_) return;
  if (shrinker_) {
    shrinker_->addRow(rgba);
  } else {
    std::memcpy(out_ + static_cast<std::ptrdiff_t>(rows_) * stride_, rgba,
                static_cast<size_t>(width_) * 4);
  }
  ++rows_;
}

}  // namespace tv
