// Down-scaling of 8-bit RGBA pixels by area averaging.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tv {

// Every output pixel is the coverage-weighted mean of the source pixels under it, taken
// with premultiplied alpha so that transparent pixels lend no colour to their neighbours.
// Rows keep their order. Meant for shrinking (each output side no larger than the
// source's); sizes below 1 give an empty result.
std::vector<Color32> resizeArea(const uint8_t* src, int width, int height, int pitchBytes,
                                int outWidth, int outHeight);

}  // namespace tv
