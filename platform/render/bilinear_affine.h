// A picture drawn through an affine map with bilinear filtering OVER premultiplied pixels: the
// turned pictures of a software frame. Each target pixel's centre is mapped into the picture
// in 16.16 fixed point and sampled between its four nearest texel centres with 7-bit
// weights; texels outside the picture count as clear, so its edges fade out over a pixel.
// Only pixels whose sample touches the picture are visited, a row's span found by solving
// for it, and the texels well inside are sampled four channels at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/image/pixel_rect.h"
#include "platform/render/quad_mapping.h"

namespace tv {

// Premultiplied 0xAARRGGBB words, rows top down, stride words from one row to the next.
struct TexelRows {
  const uint32_t* texels = nullptr;
  int width = 0, height = 0;
  ptrdiff_t stride = 0;
};

// Draws picture OVER the target's pixels in area (target rows stride words apart), times
// opacity / 255; toTexel maps target pixel positions to picture texels (texel (i, j) spans
// [i, i + 1) x [j, j + 1)). False, and nothing drawn, when the map is beyond fixed point's
// range (a picture zoomed too far to sample).
bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area);

}  // namespace tv
