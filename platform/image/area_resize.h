// Resizing by area averaging: every output pixel is the mean of the source area it covers,
// weighted by how much of each source pixel lies under it, so shrinking stays free of
// aliasing. Enlarging weighs the source pixels under a window one source pixel wide centred
// on the output pixel (linear). The mean is taken with premultiplied alpha, so that clear
// pixels lend no colour to their neighbours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tv {

// Source rows of 8-bit straight RGBA (r, g, b, a bytes), written out as Color32: what
// decoders hand over and textures hold.
struct StraightRgba8 {
  using In = uint8_t;  // four a pixel
  using Out = Color32;
};
// Premultiplied float colours in and out: a picture being painted.
struct PremultipliedColors {
  using In = Color;
  using Out = Color;
};

// Resizes a picture handed over one row at a time, top row first or bottom row first as
// long as the output is written in the same order, so that a picture far larger than
// memory can be shrunk while it is decoded: besides the output it keeps only the rows of
// horizontal sums that the output row being made still needs.
template <class Pixels>
class AreaResizer {
 public:
  using In = typename Pixels::In;
  using Out = typename Pixels::Out;

  // Writes output row r (outWidth pixels) to out + r * outRowStride; the stride may be
  // negative (bottom-to-top textures). Every side must be at least 1; other sizes make a
  // resizer that takes no rows.
  AreaResizer(int width, int height, int outWidth, int outHeight, Out* out,
              std::ptrdiff_t outRowStride);

  // The next source row of width pixels. Rows past the height are ignored.
  void addRow(const In* row);
  // Source rows taken so far.
  int rowsAdded() const { return nextRow_; }

 private:
  // For each output index along one side, the source indices it covers, in order, and
  // their weights, which sum to 1.
  struct Taps {
    std::vector<size_t> offset;  // start of that output's taps in index and weights
    std::vector<int> count;
    std::vector<int> index;
    std::vector<float> weights;
  };
  static Taps makeTaps(int src, int out);
  static int firstTap(const Taps& t, int i) { return t.index[t.offset[static_cast<size_t>(i)]]; }
  static int lastTap(const Taps& t, int i) {
    const int n = t.count[static_cast<size_t>(i)];
    return n > 0 ? t.index[t.offset[static_cast<size_t>(i)] + static_cast<size_t>(n - 1)] : -1;
  }

  int height_ = 0, outHeight_ = 0;
  Out* out_ = nullptr;
  std::ptrdiff_t outStride_ = 0;
  Taps tx_, ty_;
  // The horizontal sums of the last source rows, row sy at sy % window rows.
  std::vector<Color> sums_;
  int window_ = 1;
  int nextRow_ = 0;
  int nextOutRow_ = 0;
  std::vector<Color> acc_;
};

extern template class AreaResizer<StraightRgba8>;
extern template class AreaResizer<PremultipliedColors>;

}  // namespace tv
