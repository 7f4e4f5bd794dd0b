// Paints the catalogue on several threads and writes every piece under an output root.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/art/build/catalog.h"

namespace tarvik::art {

struct GenerateResult {
  int written = 0;
  int failed = 0;
};

// `threads` 0 uses every core. When `thumbnails` is given it receives, in catalogue order,
// each piece shrunk to fit `thumbnailSide` (empty for a piece that failed).
GenerateResult generate(const std::vector<ArtPiece>& pieces, const std::filesystem::path& root,
                        int threads = 0, std::vector<Image>* thumbnails = nullptr,
                        int thumbnailSide = 128);

}  // namespace tarvik::art
