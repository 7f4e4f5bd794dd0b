#include "tools/art/paint/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik::art {

using tv::Color;

namespace {

struct Tap {
  int index;
  float weight;
};

// For each of `dst` output cells, the source cells it overlaps with normalised weights.
std::vector<std::vector<Tap>> taps(int src, int dst) {
  std::vector<std::vector<Tap>> out(static_cast<size_t>(dst));
  const double scale = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    double a = i * scale, b = (i + 1) * scale;
    if (scale < 1) {
      // Enlarging: a one-source-pixel wide window centred on the output pixel (linear).
      const double c = (i + 0.5) * scale;
      a = c - 0.5;
      b = c + 0.5;
    }
    const int first = std::max(0, static_cast<int>(std::floor(a)));
    const int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
    double total = 0;
    for (int s = first; s <= last; ++s) {
      const double w = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
      if (w > 0) {
        out[static_cast<size_t>(i)].push_back({s, static_cast<float>(w)});
        total += w;
      }
    }
    for (auto& t : out[static_cast<size_t>(i)]) t.weight = static_cast<float>(t.weight / total);
  }
  return out;
}

}  // namespace

Image resizeArea(const Image& src, int width, int height) {
  Image out(width, height);
  if (src.empty() || out.empty()) return out;
  const auto tx = taps(src.width(), width);
  const auto ty = taps(src.height(), height);
  Image mid(width, src.height());
  for (int y = 0; y < src.height(); ++y) {
    const Color* in = src.row(y);
    Color* o = mid.row(y);
    for (int x = 0; x < width; ++x) {
      Color s;
      for (const Tap& t : tx[static_cast<size_t>(x)]) {
        const Color& c = in[t.index];
        s.r += c.r * t.weight;
        s.g += c.g * t.weight;
        s.b += c.b * t.weight;
        s.a += c.a * t.weight;
      }
      o[x] = s;
    }
  }
  for (int y = 0; y < height; ++y) {
    Color* o = out.row(y);
    for (const Tap& t : ty[static_cast<size_t>(y)]) {
      const Color* in = mid.row(t.index);
      for (int x = 0; x < width; ++x) {
        o[x].r += in[x].r * t.weight;
        o[x].g += in[x].g * t.weight;
        o[x].b += in[x].b * t.weight;
        o[x].a += in[x].a * t.weight;
      }
    }
  }
  return out;
}

}  // namespace tarvik::art
