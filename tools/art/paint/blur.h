// Gaussian-like blur (three box passes) of a premultiplied picture, for soft shadows.
#pragma once

#include <vector>

#include "tools/art/paint/image.h"

namespace tarvik::art {

// Blurs the pixels inside `region` (clamped to the picture) with standard deviation
// `sigma` pixels; pixels outside it are read as transparent and left alone.
void blur(Image& img, float sigma, PixelRect region);
inline void blur(Image& img, float sigma) {
  blur(img, sigma, img.rect());
}

// The same for a grid of single values, `width` by `height` row by row, any sign.
void blurValues(std::vector<float>& values, int width, int height, float sigma);

}  // namespace tarvik::art
