// The shape painters: plates (rounded rectangles, with or without a rim, flat or raised on a
// soft shadow), discs, rings, plain fills and gradients, each anti-aliased by the coverage
// of its edges. A shape gives the straight colour at any point, in pixels from its centre
// with y up; paintCentred() runs one over a picture's pixels. Colours compose with over(),
// so a look of several shapes is one expression per pixel, rounded to bytes once. The
// shapes' colours are inline: they run once a pixel.
#pragma once

#include <algorithm>

#include "platform/core/math.h"
#include "platform/image/shape_colour.h"
#include "platform/image/shape_distance.h"
#include "platform/image/texture.h"

namespace tv {

// A box of half-size half, corners rounded by radius, filled with fill and edged inside
// its outline with a rim of rimWidth pixels in rim (no rim when rimWidth is 0).
struct Plate {
  Vec2 half;
  float radius = 0;
  Color fill;
  float rimWidth = 0;
  Color rim = Color::clear();

  // Clear outside the outline.
  Color at(Vec2 p) const {
    const float d = roundedBoxDistance(p, half, radius);
    // Most pixels lie wholly outside, inside the rim or inside the fill.
    if (d >= 0.5f) return Color::clear();
    if (rimWidth <= 0) return d <= -0.5f ? fill : withCoverage(fill, edgeCoverage(d));
    if (d + rimWidth <= -0.5f) return fill;
    const Color inner = withCoverage(fill, edgeCoverage(d + rimWidth));
    return withCoverage(over(inner, rim), edgeCoverage(d));
  }
  // How much of the pixel at p the outline covers, whatever the colours.
  float coverage(Vec2 p) const { return edgeCoverage(roundedBoxDistance(p, half, radius)); }
};

// A plate lifted off the picture: a soft shadow of softness pixels falls below it (none when
// softness is 0).
struct RaisedPlate {
  Vec2 half;
  float radius = 0;
  Color fill;
  float softness = 1;

  Color at(Vec2 p) const {
    constexpr float kShadow = 0.45f;  // the shadow's opacity under the plate
    const float plateD = roundedBoxDistance(p, half, radius);
    if (plateD <= -0.5f && fill.a >= 1) return fill;
    const Color cover = withCoverage(fill, edgeCoverage(plateD));
    if (softness <= 0) return over(cover, Color::clear());
    // The light comes from above: the shadow sits lower than the plate.
    const Vec2 drop{0, -softness * 0.35f};
    const float shadowD = roundedBoxDistance(p - drop, half, radius);
    const float shadow = kShadow * (1 - std::clamp(shadowD / softness, 0.0f, 1.0f));
    const Color below{0, 0, 0, shadowD < 0 ? kShadow : shadow * shadow / kShadow};
    return over(cover, below);
  }
};

// A filled circle.
struct Disc {
  Vec2 centre;
  float radius = 0;
  Color colour;

  Color at(Vec2 p) const {
    return withCoverage(colour, edgeCoverage(discDistance(p, centre, radius)));
  }
};

// A band of halfWidth either side of a circle.
struct Ring {
  Vec2 centre;
  float radius = 0;
  float halfWidth = 0;
  Color colour;

  Color at(Vec2 p) const {
    return withCoverage(colour, edgeCoverage(ringDistance(p, centre, radius, halfWidth)));
  }
};

// An opaque vertical gradient over a picture height pixels high: bottom at its foot, top at
// its head, the colours' own alpha left out.
struct VerticalGradient {
  float height = 1;
  Color bottom, top;

  Color at(Vec2 p) const {
    // A picture of no height has no foot or head: it takes the colour half way.
    const float t = height > 0 ? std::clamp(p.y / height + 0.5f, 0.0f, 1.0f) : 0.5f;
    return {bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
            bottom.b + (top.b - bottom.b) * t, 1};
  }
};

// A glow of colour around centre, fading with the square of the distance to nothing at radius.
struct Glow {
  Vec2 centre;
  float radius = 1;
  Color colour;

  Color at(Vec2 p) const {
    if (radius <= 0) return Color::clear();
    const float g = 1 - std::clamp((p - centre).magnitude() / radius, 0.0f, 1.0f);
    return withCoverage(colour, g * g);
  }
};

// How a look repeats across the picture's middle lines, so that only part of it need be
// taken from the look and the rest mirrored: a plate, a disc or a ring about the centre is
// the same left and right and up and down; a plate over a shadow that falls downwards only
// left and right. Pixel centres mirror exactly (halves of whole numbers), so the mirrored
// pixels are those the look would give.
enum class Symmetry { none, leftRight, both };

// Paints every pixel of picture with fn(p) (a straight Color) taken at the pixel's centre, p
// in pixels from the picture's centre with y up, and marks the picture changed. With a
// symmetry, fn must give the same colour at p as at its mirror images.
template <class Fn>
void paintCentred(Texture2D& picture, const Fn& fn, Symmetry symmetry = Symmetry::none) {
  const int w = picture.width(), h = picture.height();
  const int taken = symmetry == Symmetry::none ? w : (w + 1) / 2;
  const int rows = symmetry == Symmetry::both ? (h + 1) / 2 : h;
  Color32* px = picture.data();  // bottom row first
  for (int y = 0; y < rows; ++y) {
    Color32* row = px + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < taken; ++x)
      row[x] = toColor32(fn(Vec2{x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f}));
    for (int x = taken; x < w; ++x) row[x] = row[w - 1 - x];
  }
  for (int y = rows; y < h; ++y)
    std::copy_n(px + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w), w,
                px + static_cast<size_t>(y) * static_cast<size_t>(w));
  picture.apply();
}

// Sets every pixel of picture to one colour and marks the picture changed.
void fillPlain(Texture2D& picture, Color c);

}  // namespace tv
