// Everything the generator paints: the library's cut-outs in their resource folders and
// the app's own pictures (advert card, banner, watermark, icon).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/paint/image.h"

namespace tarvik::art {

inline constexpr int kLibraryPacks = 3;
inline constexpr int kImagesPerFolder = 12;
inline constexpr int kCutoutSide = 512;

// The library's category folders, in tab order.
const std::vector<std::string>& libraryCategories();
// "Chau" for pack 0 (the category's own images), "Chau-Mua/2" for pack 2.
std::string libraryFolder(const std::string& category, int pack);

struct ArtPiece {
  std::string path;               // under the output root, '/' between folders
  std::function<Image()> render;  // empty image on failure
  int weight = 1;                 // rough cost, so the heavy ones start first
};

std::vector<ArtPiece> artCatalog();

}  // namespace tarvik::art
