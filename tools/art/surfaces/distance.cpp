#include "tools/art/surfaces/distance.h"

#include <cmath>

namespace tarvik::art {

namespace {

constexpr double kFar = 1e20;

// One line of the squared distance transform (Felzenszwalb and Huttenlocher) over values f
// spaced `step` apart: each becomes the least of f[r] + (q - r)^2, and from[q] the r it
// came from.
struct Envelope {
  std::vector<double> d, z;
  std::vector<int> v, from;
};

void distanceLine(double* f, int n, int step, Envelope& e) {
  e.d.resize(static_cast<size_t>(n));
  e.v.resize(static_cast<size_t>(n));
  e.from.resize(static_cast<size_t>(n));
  e.z.resize(static_cast<size_t>(n) + 1);
  auto meet = [&](int q, int r) {
    return ((f[q * step] + q * q) - (f[r * step] + r * r)) / (2.0 * (q - r));
  };
  size_t k = 0;
  e.v[0] = 0;
  e.z[0] = -kFar * kFar;
  e.z[1] = kFar * kFar;
  for (int q = 1; q < n; ++q) {
    double s = meet(q, e.v[k]);
    while (s <= e.z[k]) s = meet(q, e.v[--k]);
    ++k;
    e.v[k] = q;
    e.z[k] = s;
    e.z[k + 1] = kFar * kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (e.z[k + 1] < q) ++k;
    const int r = e.v[k];
    e.d[static_cast<size_t>(q)] = static_cast<double>((q - r) * (q - r)) + f[r * step];
    e.from[static_cast<size_t>(q)] = r;
  }
  for (int q = 0; q < n; ++q) f[q * step] = e.d[static_cast<size_t>(q)];
}

}  // namespace

NearestSites nearestSites(const std::vector<uint8_t>& sites, int width, int height) {
  NearestSites out;
  if (width <= 0 || height <= 0) return out;
  const size_t w = static_cast<size_t>(width), n = w * static_cast<size_t>(height);
  std::vector<double> g(n);
  for (size_t i = 0; i < n; ++i) g[i] = i < sites.size() && sites[i] ? 0.0 : kFar;
  // Down the columns: the row of the nearest site in each column.
  std::vector<int32_t> row(n, -1);
  Envelope e;
  for (int x = 0; x < width; ++x) {
    distanceLine(&g[static_cast<size_t>(x)], height, width, e);
    for (int y = 0; y < height; ++y)
      row[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = e.from[static_cast<size_t>(y)];
  }
  // Along the rows: the column whose nearest site is nearest.
  out.distance.resize(n);
  out.site.assign(n, -1);
  for (int y = 0; y < height; ++y) {
    double* line = &g[static_cast<size_t>(y) * w];
    distanceLine(line, width, 1, e);
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      out.distance[i] = static_cast<float>(std::sqrt(line[x]));
      if (line[x] < kFar * 0.5) {
        const int sx = e.from[static_cast<size_t>(x)];
        const int sy = row[static_cast<size_t>(y) * w + static_cast<size_t>(sx)];
        out.site[i] = sy * width + sx;
      }
    }
  }
  return out;
}

}  // namespace tarvik::art
