#include "canvas/mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvik {

MaskSize defaultMaskSize(int width, int height) {
  if (width <= 0 || height <= 0) return {kMaskWidth, 1};
  // In 64 bits: h * 256 overflows 32 bits for heights past eight million.
  const float h =
      static_cast<float>(static_cast<int64_t>(height) * kMaskWidth) / static_cast<float>(width);
  const int64_t rows = static_cast<int64_t>(h);
  if (rows * kMaskWidth <= kMaskMaxArea) return {kMaskWidth, std::max(static_cast<int>(rows), 1)};
  // Taller than 1:4. With w' = floor(sqrt(area * w / h)) and h' = floor(h * w' / w), the
  // product stays within the area and the mask keeps the picture's shape.
  const double aspect = static_cast<double>(height) / static_cast<double>(width);
  const int w = std::max(static_cast<int>(std::sqrt(kMaskMaxArea / aspect)), 1);
  const int tall = static_cast<int>(
      std::min(static_cast<double>(w) * aspect, static_cast<double>(kMaskMaxHeight)));
  return {w, std::max(tall, 1)};
}

tv::TexturePtr copyMask(const tv::Texture2D& source) {
  tv::TexturePtr copy;
  if (source.format() == tv::TextureFormat::RGBA32 && !source.mipmaps()) {
    // One allocation and one block copy.
    copy = source.clone();
  } else {
    copy = std::make_shared<tv::Texture2D>(source.width(), source.height(),
                                           tv::TextureFormat::RGBA32, false);
    copy->copyFrom(source);
  }
  copy->apply();
  return copy;
}

}  // namespace tarvik
