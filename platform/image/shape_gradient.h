// Gradients: colour stops along a position, and the positions of linear and radial ramps.
// A ramp turns a point into a position; the gradient turns the position into a colour.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace tv {

struct Gradient {
  std::vector<std::pair<float, Color>> stops;  // positions ascending in [0, 1]
  // The colour at position t: the end colours beyond the ends, blended between stops;
  // clear when there are no stops.
  Color at(float t) const;
};

// Position 0 at from, 1 at to, running along the line between them (not clamped).
class LinearRamp {
 public:
  LinearRamp(Vec2 from, Vec2 to);
  float at(Vec2 p) const { return dot(p - from_, along_) / length2_; }

 private:
  Vec2 from_, along_;
  float length2_;
};

// Position 0 at centre, 1 on the ellipse of radii (rx, ry) around it.
class RadialRamp {
 public:
  RadialRamp(Vec2 centre, float rx, float ry);
  float at(Vec2 p) const;

 private:
  Vec2 centre_;
  float invX_, invY_;
};

}  // namespace tv
