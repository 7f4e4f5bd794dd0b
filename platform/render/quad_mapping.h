// How the texture of a drawn quad lands on the target: the affine map from texel space
// (texels, rows top down) to target pixels, the texels the quad shows, and whether it stands
// upright. Quads come with corners lower left, upper left, upper right, lower right.
#pragma once

#include <array>
#include <optional>

#include "platform/image/pixel_rect.h"
#include "platform/render/draw_list.h"

namespace tv {

struct Affine2 {
  // x' = a x + b y + e, y' = c x + d y + f
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  std::optional<Affine2> inverse() const;
  Vec2 apply(double x, double y) const {
    return {static_cast<float>(a * x + b * y + e), static_cast<float>(c * x + d * y + f)};
  }
};

struct QuadMapping {
  Affine2 toTarget;  // texels to target pixels
  // The texels shown, [u0, u1) x [v0, v1), within the texture.
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // Along the pixel grid (mirrored or turned by quarter turns, not sheared): its pixels make
  // a rectangle.
  bool upright = false;
  // Upright and one texel a pixel.
  bool oneToOne = false;
  // The largest number of pixels one texel spans.
  double magnification = 1;
};

// nullopt when the corners or texture coordinates are degenerate.
std::optional<QuadMapping> mapQuad(const DrawVertex* quad, int texWidth, int texHeight);

// Whether the corners make a rectangle along the pixel grid.
bool uprightCorners(const DrawVertex* quad);

// The pixels an upright quad covers (those whose centres it holds), within clip.
PixelRect coveredPixels(const DrawVertex* quad, const PixelRect& clip);

// A one-to-one mapping moved so that texels land on whole pixels: crisp rather than blurred
// between two. This one snaps about texel (0, 0), which suits a quad that shows a texture
// from its corner.
Affine2 snappedToPixels(const Affine2& m);
// The same about the corner of the texels the quad shows, which stays within half a pixel
// of where the quad is: a glyph of an atlas page or any part of a larger texture, drawn a
// little off one to one, would otherwise move by its distance from the texture's corner
// times the difference.
Affine2 snappedToPixels(const QuadMapping& m);

// A convex polygon of up to kMaxCorners target points.
struct ConvexPolygon {
  static constexpr size_t kMaxCorners = 12;
  std::array<Vec2, kMaxCorners> corners{};
  size_t size = 0;
  bool empty() const { return size < 3; }
};

// The part of a quad's corners inside r.
ConvexPolygon clipQuad(const DrawVertex* quad, const PixelRect& r);

}  // namespace tv
