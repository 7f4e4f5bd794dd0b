// The sheets a person reviews the library by: one per category, every picture at thumbnail
// size on the library's tiles (a row per folder, each labelled with its number), and one
// of a few pictures at full size.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/art/build/catalog.h"

namespace tarvik::art {

// Side of the thumbnails the category sheets show.
inline constexpr int kSheetThumbnail = 128;

// `thumbnails` holds each piece's thumbnail in catalogue order; the full-size pictures are
// read back from `resources`. Writes <category>.png and full_size.png into `dir`; false
// (logged) when a sheet cannot be written.
bool writeReviewSheets(const std::vector<ArtPiece>& pieces, const std::vector<Image>& thumbnails,
                       const std::filesystem::path& resources, const std::filesystem::path& dir);

}  // namespace tarvik::art
