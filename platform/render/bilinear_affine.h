// A picture drawn through an affine map with bilinear filtering OVER
// premultiplied pixels: the turned pictures of a software frame. Each target
// pixel's centre is mapped into the picture in 16.16 fixed point and sampled
// between its four nearest texel centres with 7-bit weights; texels outside the
// picture count as clear, so its edges fade out over a pixel. Only pixels whose
// sample touches the picture are visited, a row's span found by solving for it,
// and the texels well inside are sampled with the processor's vector
// instructions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/pixel_rect.h"
#include "platform/render/quad_mapping.h"

namespace tv {

// Premultiplied 0xAARRGGBB words, rows top down, stride words from one row to
// the next.
struct TexelRows {
  const uint32_t* texels = nullptr;
  int width = 0, height = 0;
  ptrdiff_t stride = 0;
};

// The ways of sampling the texels well inside a picture: each draws the same
// pixels, faster in the order listed.
enum class SamplerPath { portable, sse2, avx2, avx512 };

// The ways this processor can take, the fastest last.
std::vector<SamplerPath> samplerPaths();

// Draws picture OVER the target's pixels in area (target rows stride words
// apart), times opacity / 255; toTexel maps target pixel positions to picture
// texels (texel (i, j) spans [i, i + 1) x [j, j + 1)). False, and nothing
// drawn, when the map is beyond fixed point's range (a picture zoomed too far
// to sample).
bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area);
// The same, the texels well inside sampled the given way.
bool drawBilinearAffine(const TexelRows& picture, const Affine2& toTexel, uint8_t opacity,
                        uint32_t* target, ptrdiff_t stride, const PixelRect& area,
                        SamplerPath path);

}  // namespace tv
