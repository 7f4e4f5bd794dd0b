// What a fill puts down: a solid colour, a gradient or a per-point colour function, given
// in the coordinates the shape was drawn in. Colours are straight (not premultiplied).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/shape_colour.h"
#include "platform/image/shape_gradient.h"

namespace tarvik::art {

using tv::Gradient;

// A gradient paint's geometry, kept so that it can be drawn as a vector gradient too.
struct GradientShape {
  bool radial = false;
  tv::Vec2 p0, p1;       // linear: colour runs from p0 to p1
  tv::Vec2 centre;       // radial
  float rx = 0, ry = 0;  // radial
  Gradient gradient;
};

class Paint {
 public:
  using Function = std::function<tv::Color(tv::Vec2)>;

  Paint(tv::Color c) : solid_(c) {}  // NOLINT: a colour is a paint
  static Paint function(Function fn);
  // Colour runs along p0 -> p1, clamped beyond the ends.
  static Paint linear(tv::Vec2 p0, tv::Vec2 p1, Gradient g);
  // Elliptical: t = distance from the centre in units of (rx, ry).
  static Paint radial(tv::Vec2 centre, float rx, float ry, Gradient g);
  static Paint radial(tv::Vec2 centre, float r, Gradient g) {
    return radial(centre, r, r, std::move(g));
  }

  bool isSolid() const { return !fn_; }
  tv::Color solid() const { return solid_; }
  tv::Color at(tv::Vec2 p) const { return fn_ ? fn_(p) : solid_; }
  // The gradient's geometry for linear() and radial() paints; nullptr for the others.
  const GradientShape* gradientShape() const { return shape_.get(); }

 private:
  Paint() = default;
  tv::Color solid_;
  Function fn_;
  std::shared_ptr<const GradientShape> shape_;
};

// Colour helpers.
using tv::mix;
inline tv::Color withAlpha(tv::Color c, float a) {
  return {c.r, c.g, c.b, a};
}
// Multiplies the colour channels (not alpha): below 1 darkens, above 1 lightens.
inline tv::Color shade(tv::Color c, float factor) {
  auto ch = [factor](float v) {
    v *= factor;
    return v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
// #rrggbb as a colour.
tv::Color hex(unsigned rgb, float alpha = 1);

}  // namespace tarvik::art
