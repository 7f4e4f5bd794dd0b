// Distance transforms of pixel grids: for every cell, how far the nearest site is and which
// site that is (exact Euclidean distances, in linear time).
#pragma once

#include <cstdint>
#include <vector>

namespace tarvik::art {

struct NearestSites {
  std::vector<float> distance;  // to the nearest site, in cells; large where there is none
  std::vector<int32_t> site;    // its index (y * width + x), -1 where there is none
};

// `sites` holds width x height flags, row by row; non-zero marks a site.
NearestSites nearestSites(const std::vector<uint8_t>& sites, int width, int height);

}  // namespace tarvik::art
