// A float RGBA picture for painting: premultiplied alpha, rows top to bottom.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "tools/art/paint/coverage.h"

namespace tarvik::art {

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  PixelRect rect() const { return {0, 0, width_, height_}; }

  // Premultiplied colour of pixel (x, y), y counted from the top.
  tv::Color& at(int x, int y) { return px_[index(x, y)]; }
  const tv::Color& at(int x, int y) const { return px_[index(x, y)]; }
  tv::Color* row(int y) { return &px_[index(0, y)]; }
  const tv::Color* row(int y) const { return &px_[index(0, y)]; }

  // Smallest rectangle holding every pixel whose alpha exceeds `threshold`; empty when none.
  PixelRect alphaBounds(float threshold) const;
  // A copy of the pixels inside r (r must lie inside the picture).
  Image crop(const PixelRect& r) const;
  // Straight (not premultiplied) colour of a pixel.
  tv::Color straight(int x, int y) const;

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_ = 0, height_ = 0;
  std::vector<tv::Color> px_;
};

}  // namespace tarvik::art
