// Painted pictures out to PNG files through the platform's pixel buffer and codec.
#pragma once

#include <filesystem>

#include "tools/art/paint/image.h"

namespace tarvik::art {

// Encodes and writes the picture atomically; false (logged) on failure.
bool writePng(const Image& img, const std::filesystem::path& file);

}  // namespace tarvik::art
