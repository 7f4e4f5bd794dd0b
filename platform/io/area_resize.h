// Down-scaling of 8-bit RGBA pixels by area averaging.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tv {

// Every output pixel is the coverage-weighted mean of the source pixels under it, taken
// with premultiplied alpha so that transparent pixels lend no colour to their neighbours.
// Source rows arrive one at a time in order, so a picture far larger than memory can be
// shrunk while it is decoded: only two rows of sums are kept besides the output.
class AreaShrinker {
 public:
  // Writes output row r (outWidth pixels) to out + r * outRowStride; the stride may be
  // negative (bottom-to-top textures). Each output side must be from 1 to the source's;
  // other sizes make a shrinker that takes no rows.
  AreaShrinker(int width, int height, int outWidth, int outHeight, Color32* out,
               std::ptrdiff_t outRowStride);

  // The next source row: width RGBA pixels. Rows past the height are ignored.
  void addRow(const uint8_t* rgba);
  // Source rows taken so far.
  int rowsAdded() const { return nextRow_; }

 private:
  struct Taps {
    std::vector<int> first;      // first source index per output index
    std::vector<int> count;      // number of source indices per output index
    std::vector<size_t> offset;  // start of that output's weights in weights
    std::vector<float> weights;  // sum to 1 per output index
  };
  struct Accum {
    float r = 0, g = 0, b = 0, a = 0;
  };
  static Taps makeTaps(int src, int out);
  void finishRow(int oy, std::vector<Accum>& acc);

  int height_, outHeight_;
  Color32* out_;
  std::ptrdiff_t outStride_;
  Taps tx_, ty_;
  std::vector<Accum> row_;
  // Sums of the output row the current source row ends in, and of the one after it: a
  // source row straddles at most two output rows when shrinking.
  std::vector<Accum> current_, following_;
  int currentRow_ = 0;
  int nextRow_ = 0;
};

}  // namespace tv
