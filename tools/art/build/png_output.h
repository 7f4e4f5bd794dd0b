// Painted pictures out to PNG files through the engine's texture and codec.
#pragma once

#include <filesystem>

#include "platform/image/texture.h"
#include "tools/art/paint/image.h"

namespace tarvik::art {

// The picture as an RGBA32 texture: straight alpha, rows bottom to top.
tv::Texture2D toTexture(const Image& img);
// The other way: a texture as a picture to paint on.
Image fromTexture(const tv::Texture2D& tex);

// Encodes and writes the picture atomically; false (logged) on failure.
bool writePng(const Image& img, const std::filesystem::path& file);

}  // namespace tarvik::art
