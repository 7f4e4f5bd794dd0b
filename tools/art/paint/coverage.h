// Anti-aliased scan conversion: the exact area of each pixel that polygons cover.
#pragma once

#include <vector>

#include "platform/image/pixel_rect.h"
#include "tools/art/paint/path.h"

namespace tarvik::art {

using tv::PixelRect;

enum class FillRule {
  // Every contour adds to the shape, whatever its direction (overlaps merge).
  unite,
  // Contours keep their direction: one running the other way cuts a hole.
  nonZero,
};

// Coverage in [0, 1] over a rectangle of pixels, row by row.
struct Coverage {
  PixelRect rect;
  std::vector<float> values;
  float at(int x, int y) const {
    return values[static_cast<size_t>(y - rect.y0) * static_cast<size_t>(rect.width()) +
                  static_cast<size_t>(x - rect.x0)];
  }
};

// Scan-converts polygons given in pixel coordinates (y down, pixel (i, j) spans
// [i, i + 1) x [j, j + 1)), limited to `clip`.
Coverage rasterize(const std::vector<Polygon>& polygons, const PixelRect& clip,
                   FillRule rule = FillRule::unite);

}  // namespace tarvik::art
