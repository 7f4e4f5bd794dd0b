#include "tools/art/paint/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik::art {

using tv::Color;

namespace {

// One box pass of half-width r over n values spaced `step` apart, zeros beyond the ends.
void boxPass(Color* data, int n, int step, int r, std::vector<Color>& tmp) {
  tmp.assign(static_cast<size_t>(n), Color::clear());
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  Color sum;
  auto add = [](Color& s, const Color& c, float k) {
    s.r += c.r * k;
    s.g += c.g * k;
    s.b += c.b * k;
    s.a += c.a * k;
  };
  for (int i = 0; i < std::min(r, n); ++i) add(sum, data[i * step], 1);
  for (int i = 0; i < n; ++i) {
    if (i + r < n) add(sum, data[(i + r) * step], 1);
    if (i - r - 1 >= 0) add(sum, data[(i - r - 1) * step], -1);
    tmp[static_cast<size_t>(i)] = {std::max(0.0f, sum.r * inv), std::max(0.0f, sum.g * inv),
                                   std::max(0.0f, sum.b * inv), std::max(0.0f, sum.a * inv)};
  }
  for (int i = 0; i < n; ++i) data[i * step] = tmp[static_cast<size_t>(i)];
}

}  // namespace

void blur(Image& img, float sigma, PixelRect region) {
  region = region.intersect(img.rect());
  if (region.empty() || sigma <= 0.2f) return;
  // Three passes of width w have variance 3 (w^2 - 1) / 12.
  const float w = std::sqrt(4.0f * sigma * sigma + 1.0f);
  const int r = std::max(1, static_cast<int>(std::lround((w - 1.0f) * 0.5f)));
  std::vector<Color> tmp;
  const int stride = img.width();
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = region.y0; y < region.y1; ++y) {
      boxPass(&img.at(region.x0, y), region.width(), 1, r, tmp);
    }
    for (int x = region.x0; x < region.x1; ++x) {
      boxPass(&img.at(x, region.y0), region.height(), stride, r, tmp);
    }
  }
}

}  // namespace tarvik::art
