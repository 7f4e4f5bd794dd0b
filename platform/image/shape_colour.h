// Straight-alpha colour arithmetic the shape painters compose with: one colour over
// another, a colour thinned by a coverage, and a blend between two colours. Inline: they
// run once a pixel.
#pragma once

#include "platform/core/math.h"

namespace tv {

// top composited over below (source-over, straight alpha in and out).
inline Color over(Color top, Color below) {
  const float a = top.a + below.a * (1 - top.a);
  if (a <= 0) return Color::clear();
  auto ch = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
  return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b), a};
}
// c with its alpha scaled by cov: the part of a pixel a shape covers.
inline Color withCoverage(Color c, float cov) {
  return {c.r, c.g, c.b, c.a * cov};
}
// Every channel of a moved towards b by t, t clamped to [0, 1].
inline Color mix(Color a, Color b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace tv
