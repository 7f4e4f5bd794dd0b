// A painted picture resized by area averaging (the platform's resizer, on premultiplied
// colours): every output pixel is the mean of the source area it covers, so shrinking stays
// free of aliasing.
#pragma once

#include "tools/art/paint/image.h"

namespace tarvik::art {

Image resizeArea(const Image& src, int width, int height);

}  // namespace tarvik::art
