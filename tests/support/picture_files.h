// Small pictures for the tests: plain textures and PNG files of one colour.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "support/temp_folder.h"

namespace tv::testing_support {

// A w x h texture of one colour.
Texture2D plainTexture(int w, int h, Color32 c);
// Writes a w x h PNG of one colour; returns its path.
std::filesystem::path writePng(const std::filesystem::path& file, int w, int h, Color32 c);

}  // namespace tv::testing_support
