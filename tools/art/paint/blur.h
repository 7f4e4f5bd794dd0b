// Gaussian-like blur (three box passes) of a premultiplied picture, for soft shadows.
#pragma once

#include "tools/art/paint/image.h"

namespace tarvik::art {

// Blurs the pixels inside `region` (clamped to the picture) with standard deviation
// `sigma` pixels; pixels outside it are read as transparent and left alone.
void blur(Image& img, float sigma, PixelRect region);
inline void blur(Image& img, float sigma) {
  blur(img, sigma, img.rect());
}

}  // namespace tarvik::art
