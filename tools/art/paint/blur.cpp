/*
 * Approximates a Gaussian by running a box average along rows and then columns, three times over.
 * Each box is a running sum that adds the value entering and subtracts the one leaving, so the
 * cost per pixel does not grow with the radius. One template serves colours and single floats
 * through overloads of addScaled and meanOf, while the float grid has its own column loop. A sigma
 * of 0.2 or less leaves the data as it is.
 */
#include "tools/art/paint/blur.h"

#include <algorithm>
#include <cmath>

namespace tarvik::art {

using tv::Color;

namespace {

inline void addScaled(Color& s, const Color& c, float k) {
  s.r += c.r * k;
  s.g += c.g * k;
  s.b += c.b * k;
  s.a += c.a * k;
}
inline void addScaled(float& s, float c, float k) {
  s += c * k;
}
// Subtracting from a running sum can leave tiny negative rounding errors, which are cut off here.
inline Color meanOf(const Color& s, float inv) {
  return {std::max(0.0f, s.r * inv), std::max(0.0f, s.g * inv), std::max(0.0f, s.b * inv),
          std::max(0.0f, s.a * inv)};
}
// Single values may be negative (heights), so they are not clamped.
inline float meanOf(float s, float inv) {
  return s * inv;
}

// One box pass of half-width r over n values spaced `step` apart, zeros beyond the ends.
template <class T>
void boxPass(T* data, int n, int step, int r, std::vector<T>& tmp) {
  // Results go to a buffer because the sum still needs the original value from r + 1 places back.
  tmp.assign(static_cast<size_t>(n), T{});
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  T sum{};
  // Primes the sum with the first r values; index r enters at i = 0. With r = 2 the first result
  // is (v0 + v1 + v2) / 5, so edges fade towards zero.
  for (int i = 0; i < std::min(r, n); ++i) addScaled(sum, data[i * step], 1);
  for (int i = 0; i < n; ++i) {
    if (i + r < n) addScaled(sum, data[(i + r) * step], 1);
    if (i - r - 1 >= 0) addScaled(sum, data[(i - r - 1) * step], -1);
    tmp[static_cast<size_t>(i)] = meanOf(sum, inv);
  }
  for (int i = 0; i < n; ++i) data[i * step] = tmp[static_cast<size_t>(i)];
}

// Three passes of width w have variance 3 (w^2 - 1) / 12.
int boxRadius(float sigma) {
  // Solving that for w gives sqrt(4 sigma^2 + 1): sigma 3 gives 6.08, a half-width of 2.54 and so
  // r = 3, a box of 7.
  const float w = std::sqrt(4.0f * sigma * sigma + 1.0f);
  return std::max(1, static_cast<int>(std::lround((w - 1.0f) * 0.5f)));
}

}  // namespace

void blur(Image& img, float sigma, PixelRect region) {
  region = region.intersect(img.rect());
  if (region.empty() || sigma <= 0.2f) return;
  const int r = boxRadius(sigma);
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

void blurValues(std::vector<float>& values, int width, int height, float sigma) {
  const size_t w = static_cast<size_t>(width);
  if (width <= 0 || height <= 0 || sigma <= 0.2f || values.size() < w * static_cast<size_t>(height))
    return;
  const int r = boxRadius(sigma);
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  std::vector<float> tmp, out(values.size()), sum(w);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) boxPass(&values[static_cast<size_t>(y) * w], width, 1, r, tmp);
    // Down the columns all at once, a row at a time, so that memory is read in order.
    std::fill(sum.begin(), sum.end(), 0.0f);
    auto row = [&](int y) { return &values[static_cast<size_t>(y) * w]; };
    for (int y = 0; y < std::min(r, height); ++y) {
      const float* in = row(y);
      for (size_t x = 0; x < w; ++x) sum[x] += in[x];
    }
    for (int y = 0; y < height; ++y) {
      if (y + r < height) {
        const float* in = row(y + r);
        for (size_t x = 0; x < w; ++x) sum[x] += in[x];
      }
      if (y - r - 1 >= 0) {
        const float* in = row(y - r - 1);
        for (size_t x = 0; x < w; ++x) sum[x] -= in[x];
      }
      float* o = &out[static_cast<size_t>(y) * w];
      for (size_t x = 0; x < w; ++x) o[x] = sum[x] * inv;
    }
    // The next pass reads this result, and the old grid becomes its output buffer.
    values.swap(out);
  }
}

}  // namespace tarvik::art
