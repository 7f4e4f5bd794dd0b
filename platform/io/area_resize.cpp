#include "platform/io/area_resize.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tv {

namespace {

struct Taps {
  std::vector<int> first;      // first source index per output index
  std::vector<int> count;      // number of source indices per output index
  std::vector<size_t> offset;  // start of that output's weights in weights
  std::vector<float> weights;  // sum to 1 per output index
};

// Coverage of source cells [j, j + 1) by output cell i, which spans [i r, (i + 1) r).
Taps makeTaps(int src, int out) {
  Taps t;
  const double ratio = static_cast<double>(src) / out;
  for (int i = 0; i < out; ++i) {
    const double start = i * ratio, end = std::min<double>((i + 1) * ratio, src);
    const int j0 = static_cast<int>(std::floor(start));
    const int j1 = std::min(src, static_cast<int>(std::ceil(end)));
    t.first.push_back(j0);
    t.offset.push_back(t.weights.size());
    int n = 0;
    for (int j = j0; j < j1; ++j) {
      const double cover = std::min<double>(end, j + 1) - std::max<double>(start, j);
      if (cover <= 0) continue;
      t.weights.push_back(static_cast<float>(cover / (end - start)));
      ++n;
    }
    t.count.push_back(n);
  }
  return t;
}

struct Accum {
  float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

std::vector<Color32> resizeArea(const uint8_t* src, int width, int height, int pitchBytes,
                                int outWidth, int outHeight) {
  if (width < 1 || height < 1 || outWidth < 1 || outHeight < 1) return {};
  const Taps tx = makeTaps(width, outWidth), ty = makeTaps(height, outHeight);
  std::vector<Color32> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
  std::vector<Accum> row(static_cast<size_t>(outWidth)), acc(static_cast<size_t>(outWidth));

  for (int oy = 0; oy < outHeight; ++oy) {
    std::fill(acc.begin(), acc.end(), Accum{});
    for (int k = 0; k < ty.count[static_cast<size_t>(oy)]; ++k) {
      const int sy = ty.first[static_cast<size_t>(oy)] + k;
      const float wy = ty.weights[ty.offset[static_cast<size_t>(oy)] + static_cast<size_t>(k)];
      const uint8_t* line = src + static_cast<std::ptrdiff_t>(sy) * pitchBytes;
      // Horizontal pass of one source row, premultiplied.
      for (int ox = 0; ox < outWidth; ++ox) {
        Accum s;
        const size_t ix = static_cast<size_t>(ox);
        const uint8_t* p = line + static_cast<std::ptrdiff_t>(tx.first[ix]) * 4;
        const float* w = &tx.weights[tx.offset[ix]];
        for (int j = 0; j < tx.count[ix]; ++j, p += 4) {
          const float wa = w[j] * p[3];
          s.r += wa * p[0];
          s.g += wa * p[1];
          s.b += wa * p[2];
          s.a += wa;
        }
        row[ix] = s;
      }
      for (size_t ix = 0; ix < row.size(); ++ix) {
        acc[ix].r += wy * row[ix].r;
        acc[ix].g += wy * row[ix].g;
        acc[ix].b += wy * row[ix].b;
        acc[ix].a += wy * row[ix].a;
      }
    }
    Color32* dst = &out[static_cast<size_t>(oy) * static_cast<size_t>(outWidth)];
    for (size_t ix = 0; ix < acc.size(); ++ix) {
      const Accum& s = acc[ix];
      auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f));
      };
      if (s.a <= 0) {
        dst[ix] = Color32{0, 0, 0, 0};
      } else {
        dst[ix] = Color32{byte(s.r / s.a), byte(s.g / s.a), byte(s.b / s.a), byte(s.a)};
      }
    }
  }
  return out;
}

}  // namespace tv
