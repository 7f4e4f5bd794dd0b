// Contact sheets: pictures side by side on the library's tiles, each labelled, to review a
// set of pieces at a glance.
#pragma once

#include <string>
#include <vector>

#include "tools/art/paint/image.h"

namespace tarvik::art {

struct SheetEntry {
  const Image* picture = nullptr;  // null or empty: an empty tile
  std::string label;               // under the tile
};

struct SheetLayout {
  int tile = 144;    // side of a tile; a picture is shrunk to fit 7/8 of it
  int columns = 12;  // tiles in a row
  // One name per row, in a column on the left; none leaves that column out.
  std::vector<std::string> rowLabels;
};

Image contactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout);

}  // namespace tarvik::art
