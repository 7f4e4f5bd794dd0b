// A rectangle of whole pixels, rows counted from the top: a drawing target's or a painted
// picture's.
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
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace tv
