/*
 * Keeps pixels in one row-major vector and measures, copies and unpremultiplies them.
 */
#include "tools/art/paint/image.h"

#include <algorithm>

namespace tarvik::art {

// Negative sizes become 0; px_ is sized from the clamped members, which are declared before it.
Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

PixelRect Image::alphaBounds(float threshold) const {
  // Starts inside out so that the first hit sets all four sides. Pixels 3 to 5 of a row give x0 =
  // 3 and x1 = 6, as the far sides are exclusive.
  PixelRect r{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    const tv::Color* p = row(y);
    int first = -1, last = -1;
    for (int x = 0; x < width_; ++x) {
      if (p[x].a > threshold) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    r.x0 = std::min(r.x0, first);
    r.x1 = std::max(r.x1, last + 1);
    r.y0 = std::min(r.y0, y);
    r.y1 = std::max(r.y1, y + 1);
  }
  if (r.empty()) return {};
  return r;
}

Image Image::crop(const PixelRect& r) const {
  const PixelRect c = r.intersect(rect());
  Image out(c.width(), c.height());
  for (int y = 0; y < out.height(); ++y) {
    std::copy_n(row(c.y0 + y) + c.x0, out.width(), out.row(y));
  }
  return out;
}

tv::Color Image::straight(int x, int y) const {
  const tv::Color p = at(x, y);
  // Without alpha the division below would be by zero.
  if (p.a <= 0) return tv::Color::clear();
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

}  // namespace tarvik::art
