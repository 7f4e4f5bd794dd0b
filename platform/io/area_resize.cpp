/*
 * Shrinks a picture row by row, weighing every source pixel by how much of it an output pixel
 * covers. The constructor works out the weights for both axes once; addRow() then folds a source
 * row horizontally and adds it to the output rows it touches. When the last source row of an
 * output row has arrived, finishRow() writes that row out and the sums move on by one.
 */
#include "platform/io/area_resize.h"

#include <algorithm>
#include <cmath>

namespace tv {

// Coverage of source cells [j, j + 1) by output cell i, which spans [i r, (i + 1) r).
AreaShrinker::Taps AreaShrinker::makeTaps(int src, int out) {
  // For 5 source cells and 2 outputs the ratio is 2.5: output 0 takes cells 0 to 2 with weights
  // 0.4, 0.4 and 0.2, and output 1 takes cells 2 to 4 with 0.2, 0.4 and 0.4. Cell 2 belongs to
  // both.
  Taps t;
  const double ratio = static_cast<double>(src) / out;
  for (int i = 0; i < out; ++i) {
    const double start = i * ratio, end = std::min<double>((i + 1) * ratio, src);
    const int j0 = static_cast<int>(std::floor(start));
    const int j1 = std::min(src, static_cast<int>(std::ceil(end)));
    t.first.push_back(j0);
    t.offset.push_back(t.weights.size());
    for (int j = j0; j < j1; ++j) {
      const double cover = std::min<double>(end, j + 1) - std::max<double>(start, j);
      t.weights.push_back(static_cast<float>(std::max(0.0, cover) / (end - start)));
    }
    t.count.push_back(j1 - j0);
  }
  return t;
}

AreaShrinker::AreaShrinker(int width, int height, int outWidth, int outHeight, Color32* out,
                           std::ptrdiff_t outRowStride)
    : height_(height), outHeight_(outHeight), out_(out), outStride_(outRowStride) {
  const bool shrinks =
      outWidth >= 1 && outHeight >= 1 && outWidth <= width && outHeight <= height && out;
  if (!shrinks) {
    // addRow() then returns before it touches the tables, which stay empty.
    height_ = 0;  // takes no rows
    return;
  }
  tx_ = makeTaps(width, outWidth);
  ty_ = makeTaps(height, outHeight);
  const size_t n = static_cast<size_t>(outWidth);
  row_.resize(n);
  current_.resize(n);
  following_.resize(n);
}

void AreaShrinker::addRow(const uint8_t* rgba) {
  if (nextRow_ >= height_) return;
  const int sy = nextRow_++;
  // Horizontal pass of the source row, premultiplied.
  for (size_t ix = 0; ix < row_.size(); ++ix) {
    Accum s;
    const uint8_t* p = rgba + static_cast<std::ptrdiff_t>(tx_.first[ix]) * 4;
    const float* w = &tx_.weights[tx_.offset[ix]];
    for (int j = 0; j < tx_.count[ix]; ++j, p += 4) {
      const float wa = w[j] * p[3];
      s.r += wa * p[0];
      s.g += wa * p[1];
      s.b += wa * p[2];
      s.a += wa;
    }
    row_[ix] = s;
  }
  auto accumulate = [&](int oy, std::vector<Accum>& acc) {
    if (oy >= outHeight_) return;
    const size_t o = static_cast<size_t>(oy);
    const int k = sy - ty_.first[o];
    if (k < 0 || k >= ty_.count[o]) return;
    const float wy = ty_.weights[ty_.offset[o] + static_cast<size_t>(k)];
    for (size_t ix = 0; ix < acc.size(); ++ix) {
      acc[ix].r += wy * row_[ix].r;
      acc[ix].g += wy * row_[ix].g;
      acc[ix].b += wy * row_[ix].b;
      acc[ix].a += wy * row_[ix].a;
    }
  };
  accumulate(currentRow_, current_);
  accumulate(currentRow_ + 1, following_);
  const size_t o = static_cast<size_t>(currentRow_);
  // With 5 rows shrunk to 2, row 2 ends output row 0 and has already been added to output row 1
  // through following_, which now becomes current_.
  if (currentRow_ < outHeight_ && sy == ty_.first[o] + ty_.count[o] - 1) {
    finishRow(currentRow_, current_);
    std::swap(current_, following_);
    std::fill(following_.begin(), following_.end(), Accum{});
    ++currentRow_;
  }
}

void AreaShrinker::finishRow(int oy, std::vector<Accum>& acc) {
  Color32* dst = out_ + static_cast<std::ptrdiff_t>(oy) * outStride_;
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f));
  };
  for (size_t ix = 0; ix < acc.size(); ++ix) {
    const Accum& s = acc[ix];
    // Dividing by the alpha sum undoes the premultiplication: opaque red and a transparent pixel,
    // half each, give red 255 at alpha 128. A zero sum has no colour to recover.
    dst[ix] = s.a <= 0 ? Color32{0, 0, 0, 0}
                       : Color32{byte(s.r / s.a), byte(s.g / s.a), byte(s.b / s.a), byte(s.a)};
  }
}

}  // namespace tv
