#include "canvas/mask.h"

#include <algorithm>

namespace tarvik {

int defaultMaskHeight(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  const float h = static_cast<float>(height * kMaskWidth) / static_cast<float>(width);
  return std::clamp(static_cast<int>(h), 1, kMaskMaxHeight);
}

tv::TexturePtr copyMask(const tv::Texture2D& source) {
  tv::TexturePtr copy;
  if (source.format() == tv::TextureFormat::RGBA32 && !source.mipmaps()) {
    // One allocation and one block copy: the history copies every mask at every step.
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
