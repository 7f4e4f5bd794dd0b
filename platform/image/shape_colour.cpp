/*
 * Composites two straight-alpha colours: each channel is weighted by its layer's visible alpha,
 * then divided by the combined alpha.
 */
#include "platform/image/shape_colour.h"

namespace tv {

Color over(Color top, Color below) {
  const float a = top.a + below.a * (1 - top.a);
  if (a <= 0) return Color::clear();
  auto ch = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
  return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b), a};
}

}  // namespace tv
