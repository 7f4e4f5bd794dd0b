// A contact sheet: thumbnails in a grid over a checkerboard, to judge a set of pieces at a
// glance (and their transparent edges).
#pragma once

#include <vector>

#include "tools/art/paint/image.h"

namespace tarvik::art {

Image contactSheet(const std::vector<Image>& thumbnails, int cell, int columns);

}  // namespace tarvik::art
