// The shape painters: plates (rounded rectangles, with or without a rim, flat or raised on a
// soft shadow), discs, rings, plain fills and gradients, each anti-aliased by the coverage
// of its edges. A shape gives the straight colour at any point, in pixels from its centre
// with y up; paintCentred() runs one over a picture's pixels. Colours compose with over(),
// so a look of several shapes is one expression per pixel, rounded to bytes once.
#pragma once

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
  Color at(Vec2 p) const;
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

  Color at(Vec2 p) const;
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

  Color at(Vec2 p) const;
};

// A glow of colour around centre, fading with the square of the distance to nothing at radius.
struct Glow {
  Vec2 centre;
  float radius = 1;
  Color colour;

  Color at(Vec2 p) const;
};

// Paints every pixel of picture with fn(p) (a straight Color) taken at the pixel's centre, p
// in pixels from the picture's centre with y up, and marks the picture changed.
template <class Fn>
void paintCentred(Texture2D& picture, const Fn& fn) {
  const int w = picture.width(), h = picture.height();
  Color32* px = picture.data();  // bottom row first
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *px++ = toColor32(fn(Vec2{x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f}));
  picture.apply();
}

// Sets every pixel of picture to one colour and marks the picture changed.
void fillPlain(Texture2D& picture, Color c);

}  // namespace tv
