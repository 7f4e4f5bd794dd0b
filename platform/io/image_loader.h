// Loading image files (PNG, JPEG, GIF, BMP, WebP) into RGBA32 textures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace tv {

// Images above this many pixels are refused before decoding.
inline constexpr int64_t kMaxImagePixels = 50'000'000;

// Decodes a file into an RGBA32 texture named after the file's stem, rows bottom to top,
// turned upright by its EXIF orientation. With maxSize > 0 the longest side is scaled
// down to maxSize by area averaging (aspect kept, never scaled up). Files that are not one
// of the supported kinds, are truncated or corrupt, or exceed kMaxImagePixels give nullptr
// and one log line; nothing large is allocated for them.
TexturePtr loadImageFile(const std::filesystem::path& path, int maxSize = 0);

// The same for a file's bytes in memory; name names the texture and the log line.
TexturePtr loadImageBytes(const std::vector<uint8_t>& bytes, int maxSize = 0,
                          const std::string& name = {});

}  // namespace tv
