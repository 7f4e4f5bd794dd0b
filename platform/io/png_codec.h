// PNG encoding of textures (libpng).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

// The texture as a PNG file in memory: top row first, RGB for RGB24 textures and for
// others whose every pixel is opaque, RGBA for the rest. Tuned for speed over size (photos are
// saved at interactive moments). An empty texture or a libpng failure gives nullopt (logged).
std::optional<std::vector<uint8_t>> encodePng(const Texture2D& texture);

}  // namespace tv
