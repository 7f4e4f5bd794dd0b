// Outlines of stroked lines: round-joined pieces whose union is the stroke, with a width
// that may change along the line (tapering trunks and branches).
#pragma once

#include <vector>

#include "tools/art/paint/path.h"

namespace tarvik::art {

// Polygons covering `line` drawn with half-width radii[i] at point i (one radius for all
// when radii has one entry). Round caps put a disc on both ends; joins are always round.
// `pixelScale` sets how finely discs are divided.
std::vector<Polygon> strokeOutline(const Polygon& line, const std::vector<float>& radii,
                                   bool roundCaps, float pixelScale = 1);

// A disc as a polygon fine enough for its size in pixels.
Polygon discPolygon(tv::Vec2 centre, float radius, float pixelScale = 1);

}  // namespace tarvik::art
