#include "platform/image/shape_painters.h"

#include <algorithm>

#include "platform/core/float_util.h"

namespace tv {

Color Plate::at(Vec2 p) const {
  const float d = roundedBoxDistance(p, half, radius);
  // Most pixels lie wholly outside, inside the rim or inside the fill.
  if (d >= 0.5f) return Color::clear();
  if (rimWidth <= 0) return d <= -0.5f ? fill : withCoverage(fill, edgeCoverage(d));
  if (d + rimWidth <= -0.5f) return fill;
  const Color inner = withCoverage(fill, edgeCoverage(d + rimWidth));
  return withCoverage(over(inner, rim), edgeCoverage(d));
}

Color RaisedPlate::at(Vec2 p) const {
  constexpr float kShadow = 0.45f;  // the shadow's opacity under the plate
  const float plateD = roundedBoxDistance(p, half, radius);
  if (plateD <= -0.5f && fill.a >= 1) return fill;
  const Color cover = withCoverage(fill, edgeCoverage(plateD));
  if (softness <= 0) return over(cover, Color::clear());
  // The light comes from above: the shadow sits lower than the plate.
  const Vec2 drop{0, -softness * 0.35f};
  const float shadowD = roundedBoxDistance(p - drop, half, radius);
  const float shadow = kShadow * (1 - clamp01(shadowD / softness));
  const Color below{0, 0, 0, shadowD < 0 ? kShadow : shadow * shadow / kShadow};
  return over(cover, below);
}

Color VerticalGradient::at(Vec2 p) const {
  // A picture of no height has no foot or head: it takes the colour half way.
  const float t = height > 0 ? clamp01(p.y / height + 0.5f) : 0.5f;
  return {bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
          bottom.b + (top.b - bottom.b) * t, 1};
}

Color Glow::at(Vec2 p) const {
  if (radius <= 0) return Color::clear();
  const float g = 1 - clamp01((p - centre).magnitude() / radius);
  return withCoverage(colour, g * g);
}

void fillPlain(Texture2D& picture, Color c) {
  std::fill_n(picture.data(), static_cast<size_t>(picture.width()) * picture.height(),
              toColor32(c));
  picture.apply();
}

}  // namespace tv
