/*
 * Resizes a picture in two passes, first along each source row and then across rows. The
 * constructor works out which source columns and rows feed each output one. addRow() reduces its
 * row to one sum per output column, keeps that in a ring of recent rows, and writes each output
 * row whose last source row has arrived. Rows must therefore come in order, and the output buffer
 * must outlive the last addRow() call.
 */
#include "platform/image/area_resize.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The horizontal pass of one output pixel: its source pixels, weighted, premultiplied.
Color horizontalSum(const uint8_t* row, const int* index, const float* weight, int count) {
  Color s;
  for (int k = 0; k < count; ++k) {
    const uint8_t* p = row + static_cast<std::ptrdiff_t>(index[k]) * 4;
    // Colour is weighted by alpha as well as by area; alpha stays on the 0 to 255 scale here.
    const float wa = weight[k] * p[3];
    s.r += wa * p[0];
    s.g += wa * p[1];
    s.b += wa * p[2];
    s.a += wa;
  }
  return s;
}

Color horizontalSum(const Color* row, const int* index, const float* weight, int count) {
  Color s;
  for (int k = 0; k < count; ++k) {
    const Color& c = row[index[k]];
    s.r += c.r * weight[k];
    s.g += c.g * weight[k];
    s.b += c.b * weight[k];
    s.a += c.a * weight[k];
  }
  return s;
}

// Sums premultiplied by 8-bit alpha back to straight bytes.
void store(const Color& s, Color32& out) {
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f));
  };
  // Dividing by the alpha sum undoes the weighting: half opaque red and half clear gives a = 127.5
  // and r = 127.5 * 255, stored as red 255, alpha 128. Without alpha the division would be by
  // zero.
  out = s.a <= 0 ? Color32{0, 0, 0, 0}
                 : Color32{byte(s.r / s.a), byte(s.g / s.a), byte(s.b / s.a), byte(s.a)};
}

void store(const Color& s, Color& out) {
  out = s;
}

}  // namespace

template <class Pixels>
typename AreaResizer<Pixels>::Taps AreaResizer<Pixels>::makeTaps(int src, int out) {
  Taps t;
  const double scale = static_cast<double>(src) / out;
  for (int i = 0; i < out; ++i) {
    double a = i * scale, b = (i + 1) * scale;
    if (scale < 1) {
      // Enlarging 2 to 4, output 1 spans 0.25 to 1.25: source 0 weighs 0.75 and source 1 weighs
      // 0.25.
      const double c = (i + 0.5) * scale;
      a = c - 0.5;
      b = c + 0.5;
    }
    const int first = std::max(0, static_cast<int>(std::floor(a)));
    const int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
    const size_t start = t.weights.size();
    t.offset.push_back(start);
    double total = 0;
    for (int s = first; s <= last; ++s) {
      const double w = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
      if (w > 0) {
        t.index.push_back(s);
        t.weights.push_back(static_cast<float>(w));
        total += w;
      }
    }
    // Spans clipped at the picture's edge add up to less, so divide by the total found. Shrinking
    // 3 to 2, output 0 finds 1 and 0.5, which become 2/3 and 1/3.
    for (size_t k = start; k < t.weights.size(); ++k)
      t.weights[k] = static_cast<float>(t.weights[k] / total);
    t.count.push_back(static_cast<int>(t.weights.size() - start));
  }
  return t;
}

template <class Pixels>
AreaResizer<Pixels>::AreaResizer(int width, int height, int outWidth, int outHeight, Out* out,
                                 std::ptrdiff_t outRowStride)
    : out_(out), outStride_(outRowStride) {
  if (width < 1 || height < 1 || outWidth < 1 || outHeight < 1 || !out) return;
  height_ = height;
  outHeight_ = outHeight;
  tx_ = makeTaps(width, outWidth);
  ty_ = makeTaps(height, outHeight);
  // An output row needs the source rows from its first tap to its last.
  for (int oy = 0; oy < outHeight; ++oy) {
    const int count = ty_.count[static_cast<size_t>(oy)];
    if (count > 0) window_ = std::max(window_, lastTap(ty_, oy) - firstTap(ty_, oy) + 1);
  }
  sums_.resize(static_cast<size_t>(window_) * static_cast<size_t>(outWidth));
  acc_.resize(static_cast<size_t>(outWidth));
}

template <class Pixels>
void AreaResizer<Pixels>::addRow(const In* row) {
  if (nextRow_ >= height_) return;
  const int sy = nextRow_++;
  const size_t w = acc_.size();
  // The slot reused here held row sy - window_, which no unfinished output row still needs.
  Color* sums = sums_.data() + static_cast<size_t>(sy % window_) * w;
  for (size_t ox = 0; ox < w; ++ox) {
    const size_t o = tx_.offset[ox];
    sums[ox] = horizontalSum(row, &tx_.index[o], &tx_.weights[o], tx_.count[ox]);
  }
  // Every output row whose last source row this is can be made now.
  while (nextOutRow_ < outHeight_ && lastTap(ty_, nextOutRow_) <= sy) {
    // Enlarging can finish several output rows at once: from 2 rows to 4, source row 1 completes
    // output rows 1, 2 and 3.
    const size_t oy = static_cast<size_t>(nextOutRow_);
    std::fill(acc_.begin(), acc_.end(), Color{});
    for (int k = 0; k < ty_.count[oy]; ++k) {
      const size_t t = ty_.offset[oy] + static_cast<size_t>(k);
      const float wy = ty_.weights[t];
      const Color* in = sums_.data() + static_cast<size_t>(ty_.index[t] % window_) * w;
      for (size_t ox = 0; ox < w; ++ox) {
        acc_[ox].r += wy * in[ox].r;
        acc_[ox].g += wy * in[ox].g;
        acc_[ox].b += wy * in[ox].b;
        acc_[ox].a += wy * in[ox].a;
      }
    }
    Out* dst = out_ + static_cast<std::ptrdiff_t>(nextOutRow_) * outStride_;
    for (size_t ox = 0; ox < w; ++ox) store(acc_[ox], dst[ox]);
    ++nextOutRow_;
  }
}

template class AreaResizer<StraightRgba8>;
template class AreaResizer<PremultipliedColors>;

}  // namespace tv
