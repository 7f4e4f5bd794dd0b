// A rectangle of whole pixels in a drawing target (origin top left).
#pragma once

#include <algorithm>

namespace tv {

// The pixels [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  // The pixels in both; an empty rectangle at the origin when there are none.
  PixelRect intersect(const PixelRect& o) const {
    const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                      std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace tv
