/*
 * Fills a whole picture with one colour, rounded to bytes once, then applies it.
 */
#include "platform/image/shape_painters.h"

#include <algorithm>

namespace tv {

void fillPlain(Texture2D& picture, Color c) {
  std::fill_n(picture.data(), static_cast<size_t>(picture.width()) * picture.height(),
              toColor32(c));
  picture.apply();
}

}  // namespace tv
