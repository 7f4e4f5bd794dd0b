/*
 * Builds paints as functions from a point to a colour; the gradient ones turn the point into a
 * ramp position, look up its colour, and also keep their geometry for vector drawing.
 */
#include "tools/art/paint/paint.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

// 0xff8000 gives (1, 0.502, 0); bits above the low 24 are ignored.
Color hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

Paint Paint::function(Function fn) {
  Paint p;
  p.fn_ = std::move(fn);
  return p;
}

Paint Paint::linear(Vec2 p0, Vec2 p1, Gradient g) {
  // Copies `g` before the lambda below moves it away.
  auto shape = std::make_shared<GradientShape>(GradientShape{false, p0, p1, {}, 0, 0, g});
  Paint paint = function(
      [ramp = tv::LinearRamp(p0, p1), g = std::move(g)](Vec2 p) { return g.at(ramp.at(p)); });
  paint.shape_ = std::move(shape);
  return paint;
}

Paint Paint::radial(Vec2 c, float rx, float ry, Gradient g) {
  auto shape = std::make_shared<GradientShape>(GradientShape{true, {}, {}, c, rx, ry, g});
  Paint paint = function(
      [ramp = tv::RadialRamp(c, rx, ry), g = std::move(g)](Vec2 p) { return g.at(ramp.at(p)); });
  paint.shape_ = std::move(shape);
  return paint;
}

}  // namespace tarvik::art
