// Convex polygons in screen pixels (origin top left) that carry texture coordinates, clipped
// to pixel rectangles. The software drawing path hands SDL only what lies on its target: its
// rasteriser works in 32-bit fixed point and goes wrong on geometry far outside the screen.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/math.h"
#include "platform/render/pixel_rect.h"

namespace tv {

struct ScreenVertex {
  Vec2 position;  // pixels, origin top left
  Vec2 uv;        // texture coordinates, v down
};

// Corners lower left, upper left, upper right, lower right (of the picture, not the screen).
using ScreenQuad = std::array<ScreenVertex, 4>;

class ScreenPolygon {
 public:
  // A quad cut by two rectangles (the screen's clip, then a tile) keeps at most this many.
  static constexpr size_t kMaxCorners = 12;

  ScreenPolygon() = default;
  explicit ScreenPolygon(const ScreenQuad& quad);

  size_t size() const { return size_; }
  bool empty() const { return size_ < 3; }
  const ScreenVertex& operator[](size_t i) const { return corners_[i]; }

  // The part inside r, texture coordinates interpolated along the cut edges. Nothing when
  // the two do not overlap (or a corner is not a finite number).
  ScreenPolygon clippedTo(const PixelRect& r) const;
  // The smallest pixel rectangle holding every corner.
  PixelRect bounds() const;
  // Corners moved to the nearest whole pixel: the software rasteriser truncates them, which
  // would shift edges by up to a pixel.
  ScreenPolygon rounded() const;

 private:
  void push(const ScreenVertex& v);
  std::array<ScreenVertex, kMaxCorners> corners_{};
  size_t size_ = 0;
};

}  // namespace tv
