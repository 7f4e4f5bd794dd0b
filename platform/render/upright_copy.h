// Quads that are upright screen rectangles (the picture possibly mirrored, not turned) drawn
// as texture copies: which pixels they cover and which texels those show, cut to a clip
// rectangle. A copy is exact where SDL's software triangles are not, and far faster.
#pragma once

#include <optional>

#include "platform/render/screen_polygon.h"

namespace tv {

struct TexelCopy {
  PixelRect dst;  // pixels; empty when nothing shows
  PixelRect src;  // texels, rows top down
  bool flipX = false, flipY = false;
};

// Whole-pixel edges are where the quad's corners round to, so a quad turned by less than
// half a pixel over its length still counts as upright. A quad drawn at one texel per pixel
// (within a pixel over its size) keeps exactly that scale, so that text and icons stay
// crisp. nullopt when the quad is turned, sheared or has a transposed texture, and when the
// copy would reach far past clip (a few texels stretched over a huge area), since SDL scales
// a copy whole before clipping it; such quads are drawn as triangles.
std::optional<TexelCopy> uprightCopy(const ScreenQuad& quad, int texWidth, int texHeight,
                                     const PixelRect& clip);

// The pixels of an upright quad without a texture, cut to clip (empty when none shows), or
// nullopt when the quad is turned or sheared.
std::optional<PixelRect> uprightRect(const ScreenQuad& quad, const PixelRect& clip);

}  // namespace tv
