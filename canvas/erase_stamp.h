// The eraser's soft round brush, stamped into a mask along a straight segment. At the centre
// a stamp adds full alpha, at its rim nothing, linearly in between; passes add up until a
// pixel is fully hidden, and a fully hidden pixel is never rewritten.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/texture.h"

namespace tarvik {

class EraseStamp {
 public:
  // Walks from (xOld, yOld) towards (x, y) in steps of radius / 10 pixels, stamping at the
  // start and at every step but not at the end point (the next segment starts there). Pixels
  // outside the mask are skipped. A radius below 1 stamps nothing. Returns the number of
  // stamps made.
  int stampSegment(tv::Texture2D& mask, int xOld, int yOld, int x, int y, int radius);

  // One stamp centred on pixel (cx, cy).
  void stamp(tv::Texture2D& mask, int cx, int cy, int radius);

 private:
  // The disc of one radius, row by row (dy from -r to r): the half-width of the row's span
  // of pixels within r of the centre, and d / r for each of them. Made again only when the
  // radius changes.
  void makeKernel(int radius);

  int kernelRadius_ = -1;
  std::vector<int> halfWidth_;    // per row
  std::vector<size_t> rowStart_;  // per row, into weight_
  std::vector<float> weight_;     // d / r, the span's pixels left to right
};

}  // namespace tarvik
